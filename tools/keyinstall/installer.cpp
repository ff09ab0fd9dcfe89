// The installation flow from the header to the write of the area.
#include "tools/keyinstall/installer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "text/cp437.h"
#include "tools/keyinstall/conflicts.h"
#include "tools/keyinstall/fast_entry.h"
#include "tools/keyinstall/full_screen_editor.h"
#include "tools/keyinstall/install_area.h"
#include "tools/keyinstall/key_entry.h"
#include "tools/keyinstall/key_lists.h"
#include "tools/keyinstall/screen_input.h"
#include "tools/keyinstall/target_file.h"
#include "tools/keyinstall/teletype.h"
#include "tools/keyinstall/user_copy.h"

namespace korvane::keyinstall {
namespace {

// A file problem that ends the program; thrown up to run_installer only.
struct FatalError {
  // Shown on the screen and also returned in the outcome, with exit status 1.
  std::string message;
};

void reset_screen(TextScreen& screen, const Palette& palette) {
  screen.attr = palette.normal;
  screen.clear_screen();
  screen.set_cursor(0, 0);
}

// Carries one installation from header to write. The area is located and unpacked into commands_,
// fast entry and the editor change those records, and only a confirmed, conflict-free set that
// fits is packed and written, either into the file itself or into a user's copy. Any file problem
// on the way leaves by FatalError.
class Installer {
 public:
  Installer(const Ui& ui, std::string file_name, bool user_copy)
      : ui_(ui), file_name_(std::move(file_name)), user_copy_(user_copy) {}

  // Answers the notice of a copy written for the user, else empty.
  std::string run();

 private:
  Teletype show_header();
  void open_target(Teletype& out);
  bool offer_user_copy(Teletype& out);
  void load_area(Teletype& out);
  bool confirm_keyboard(PackedLists& packed);
  bool check_conflicts_shown();
  void refuse(std::string_view message);
  void install(const PackedLists& packed);
  std::string install_user_copy(const InstallArea& bytes);

  const Ui& ui_;
  std::string file_name_;
  // Starts as the caller's request and turns true when the offer of a copy is accepted; run()
  // picks the way of writing by it.
  bool user_copy_;
  std::unique_ptr<TargetFile> file_;
  // The area as read and its file offset. Both ways of writing start from a copy of these bytes,
  // so whatever put_key_lists does not set goes back unchanged.
  LocatedArea area_;
  CommandSet commands_{};
  CommandSet defaults_{};
};

// The returned Teletype stands just below the header, and the later questions continue from its
// position.
Teletype Installer::show_header() {
  TextScreen& screen = ui_.screen();
  screen.clear_screen();
  for (int row = 0; row < TextScreen::ROWS; ++row) screen.fill_attr(row, 0, TextScreen::COLS, ui_.palette.title);
  // Row 1 holds the title and the mode indicator; everything else scrolls below it.
  Teletype out(screen, ui_.palette.title, 1);
  out.write("\r\n" + utf8_to_cp437(file_name_) + " Installation Program Version " + std::string(INSTALLER_VERSION) +
            "\r\n\r\n");
  return out;
}

// The file to change; with user_copy_ only read, as the file to copy.
void Installer::open_target(Teletype& out) {
  std::string error;
  if (!user_copy_) {
    file_ = TargetFile::open(file_name_, &error);
    if (file_) return;
    // offer_user_copy keeps its own error string, so a refusal still reports why opening for
    // writing failed.
    if (!offer_user_copy(out)) throw FatalError{error};
  }
  file_ = TargetFile::open_read_only(file_name_, &error);
  if (!file_) throw FatalError{"Executable file " + file_name_ + " cannot be read (" + error + ")"};
}

// A file this user cannot write (installed by the system): a copy of one's own instead?
bool Installer::offer_user_copy(Teletype& out) {
  UserBin bin = user_bin_folder();
  std::string error;
  // No question is asked when there is no folder for the copy or the file cannot even be read. The
  // file opened for this test is not kept; open_target opens it again.
  if (bin.folder.empty() || !TargetFile::open_read_only(file_name_, &error)) return false;
  std::string question = "Write a copy to " + shown_path(user_copy_path(bin.folder, file_name_)) + "? (Y/N) ";
  char answer = ask_letter(ui_.console, out.row(), out.col(), utf8_to_cp437(question), ui_.palette.title, "YN");
  // ask_letter writes to the screen directly, so the Teletype must be moved to where the cursor
  // ended up.
  out.move_to(ui_.screen().cursor_row(), ui_.screen().cursor_col());
  out.write("\r\n\r\n");
  user_copy_ = answer == 'Y';
  return user_copy_;
}

void Installer::load_area(Teletype& out) {
  open_target(out);
  area_ = locate_install_area(*file_, file_name_);
  if (!area_.found) throw FatalError{area_.error};
  UnpackedCommands unpacked = unpack_key_lists(area_.bytes);
  if (!unpacked.commands) throw FatalError{unpacked.error};
  commands_ = *unpacked.commands;
  // Taken before fast entry can change anything, so R in the editor undoes fast entry as well.
  defaults_ = commands_;
}

bool Installer::check_conflicts_shown() {
  show_top_message(ui_.screen(), "Checking for conflicts....", ui_.palette.normal);
  // Besides setting the flags this can change commands_, as a secondary equal to its primary is
  // dropped. The callback shows each code in a fixed width of four, so every number covers the
  // last.
  bool clean = check_conflicts(commands_, [this](int code) {
    char count[8];
    std::snprintf(count, sizeof count, "%4d", code);
    ui_.screen().write_text(0, 27, count);
  });
  ui_.screen().clear_rect(0, 0, 0, TextScreen::COLS - 1);
  return clean;
}

// Tells why the keyboard cannot be installed yet and waits for a key.
void Installer::refuse(std::string_view message) {
  show_top_message(ui_.screen(), message, ui_.palette.prompt);
  read_key(ui_.console);
}

// The editor until W finds a keyboard that can be installed (true) or Q (false).
bool Installer::confirm_keyboard(PackedLists& packed) {
  // Made once outside the loop, so the editor returns to the same list position after a refusal.
  FullScreenEditor editor(ui_, commands_, defaults_);
  for (;;) {
    editor.run();
    ui_.screen().clear_rect(0, 0, 1, TextScreen::COLS - 1);
    char answer = ask_letter(ui_.console, 0, 0, "W to install keyboard, Q to quit: ", ui_.palette.normal, "WQ");
    if (answer == 'Q') return false;
    if (!check_conflicts_shown()) {
      refuse("Command conflicts found and marked. Press a key to correct...");
      show_title(ui_.screen(), ui_.palette);
      continue;
    }
    // Packing follows the check because the check may have emptied duplicate secondaries, which
    // then take no room in the lists.
    packed = pack_key_lists(commands_);
    if (!packed.fits()) {
      // The message stays over the editor until the next W/Q question.
      refuse("Command keys exceed available space. Press a key to continue...");
      continue;
    }
    return true;
  }
}

// The executable copied with the new area; the notice that says where it went.
std::string Installer::install_user_copy(const InstallArea& bytes) {
  UserBin bin = user_bin_folder();
  std::string copy = user_copy_path(bin.folder, file_name_);
  show_top_message(ui_.screen(), utf8_to_cp437("Writing a copy to " + shown_path(copy) + "..."), ui_.palette.normal);
  // Puts the message on the display before the write, which may take a while.
  ui_.console.present();
  std::string error = write_user_copy(copy, *file_, area_.position, bytes, file_name_);
  if (!error.empty()) throw FatalError{error};
  std::string notice = "keyinstall: the new keys are in " + copy + "; " + file_name_ + " is unchanged";
  const char* path = std::getenv("PATH");
  // Colons around both strings make the search match whole entries: with PATH
  // /usr/bin:/home/u/bin2 the folder /home/u/bin is not found. An unset PATH counts as empty.
  std::string folders = ":" + std::string(path != nullptr ? path : "") + ":";
  if (folders.find(":" + bin.folder + ":") == std::string::npos) {
    notice += "\n" + bin.folder + " is not on PATH: add it (see the README) so the copy is the one that runs";
  }
  return notice;
}

void Installer::install(const PackedLists& packed) {
  show_top_message(ui_.screen(), "Updating " + std::string(EDITOR_NAME) + "...", ui_.palette.normal);
  ui_.console.present();
  InstallArea bytes = area_.bytes;
  put_key_lists(bytes, packed);
  IoResult written = file_->write_at(area_.position, bytes);
  // A short write counts as a failure even without an errno, since the area would then be only
  // partly new.
  if (written.count < bytes.size()) {
    if (is_position_error(written.error)) throw FatalError{"Seek error while writing to " + file_name_};
    throw FatalError{"Error writing to keyboard installation area"};
  }
  // Write errors may surface only at the sync or the close, so success is reported after both have
  // worked.
  if (file_->sync() != 0 || file_->close() != 0) throw FatalError{"Error writing to keyboard installation area"};
}

std::string Installer::run() {
  Teletype out = show_header();
  load_area(out);
  show_title(ui_.screen(), ui_.palette);
  char fast = ask_letter(ui_.console, out.row(), out.col(),
                         "Perform fast entry of fully reconfigured keyboard? (Y/N/<Enter> for N) ", ui_.palette.title,
                         "YN", 'N');
  if (fast == 'Y') {
    out.move_to(ui_.screen().cursor_row(), ui_.screen().cursor_col());
    run_fast_entry(ui_, out, commands_);
  }
  PackedLists packed;
  std::string notice;
  // After Q nothing is written and the notice stays empty, yet the screen is still reset and the
  // outcome is a success.
  if (confirm_keyboard(packed)) {
    if (user_copy_) {
      InstallArea bytes = area_.bytes;
      put_key_lists(bytes, packed);
      notice = install_user_copy(bytes);
    } else {
      install(packed);
    }
  }
  reset_screen(ui_.screen(), ui_.palette);
  return notice;
}

}  // namespace

InstallerOutcome run_installer(Console& console, const std::optional<std::string>& file_name, bool watch_lock,
                               bool user_copy) {
  const Ui ui(console, watch_lock);
  const Palette& palette = ui.palette;
  TextScreen& screen = console.screen();
  std::string name;
  if (file_name) {
    name = *file_name;
  } else {
    reset_screen(screen, palette);
    name = ask_file_name(console, palette.normal);
    if (name.empty()) return {};
  }
  try {
    // Only FatalError is turned into an outcome; other exceptions pass to the caller. The
    // Installer is a temporary, so it and its TargetFile are gone before the handler draws the
    // message.
    return {0, {}, Installer(ui, name, user_copy).run()};
  } catch (const FatalError& fatal) {
    reset_screen(screen, palette);
    Teletype out(screen, palette.normal);
    // The screen takes the message in CP437, while the outcome keeps the unconverted text.
    out.write("\r\n" + utf8_to_cp437(fatal.message) + "\r\n");
    out.place_cursor();
    return {1, fatal.message, {}};
  }
}

}  // namespace korvane::keyinstall
