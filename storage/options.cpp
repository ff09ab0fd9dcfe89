// The options file: its image, reading and writing, Load and Save, the start-up
// rule, and the screen attributes of the colour roles.
#include "storage/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "text/regular_file.h"
#include "text/replace_file.h"

namespace korvane {
namespace {

// The text and its NUL; the bytes after the NUL stay as the block held them,
// so that a file saved again is the same byte for byte.
template <size_t N>
bool put_text(std::array<char, N>& field, std::string_view text) {
  if (text.size() >= N || text.find('\0') != std::string_view::npos) return false;
  std::copy(text.begin(), text.end(), field.begin());
  field[text.size()] = '\0';
  return true;
}

// The field up to its NUL; a field without one ends at its last byte.
template <size_t N>
std::string get_text(const std::array<char, N>& field) {
  auto end = std::find(field.begin(), field.end() - 1, '\0');
  return std::string(field.begin(), end);
}

// Inside the start directory: the rest of the path ("./" for the start
// directory itself), unless the rest would read back as another text.
std::string stored_directory(const std::string& dir, const std::string& start_dir) {
  if (start_dir.empty() || !dir.starts_with(start_dir)) return dir;
  std::string relative = dir.substr(start_dir.size());
  if (relative.empty()) return "./";
  return relative.starts_with('/') || relative == "./" ? dir : relative;
}

std::string working_directory(const std::string& stored, const std::string& start_dir) {
  if (stored.empty() || stored == "./") return start_dir;
  return with_trailing_slash(stored.starts_with('/') ? stored : start_dir + stored);
}

std::string options_path(const Machine& c) { return find_file_any_case(c.start_dir, OPTIONS_FILE_NAME); }

}  // namespace

bool encode_options(const Directories& dirs, const FileNames& names, const RoleValues& attributes,
                    const std::string& start_dir, OptionsBlock& image) {
  OptionsBlock next = image;
  auto dir = [&](auto& field, const std::string& d) { return put_text(field, stored_directory(d, start_dir)); };
  bool fits = dir(next.conversion_dir, dirs.conversion) && dir(next.program_dir, dirs.program) &&
              put_text(next.program_file, names.program) && dir(next.print_dir, dirs.print) &&
              put_text(next.print_file, names.print) && dir(next.memory_dir, dirs.memory) &&
              put_text(next.memory_file, names.memory) && dir(next.utility_dir, dirs.utility);
  if (!fits) return false;
  next.attributes = attributes;
  image = next;
  return true;
}

void decode_options(const OptionsBlock& image, const std::string& start_dir, Directories& dirs, FileNames& names,
                    RoleValues& attributes) {
  auto dir = [&](const auto& field) { return working_directory(get_text(field), start_dir); };
  dirs.conversion = dir(image.conversion_dir);
  dirs.program = dir(image.program_dir);
  dirs.print = dir(image.print_dir);
  dirs.memory = dir(image.memory_dir);
  dirs.utility = dir(image.utility_dir);
  names.program = get_text(image.program_file);
  names.print = get_text(image.print_file);
  names.memory = get_text(image.memory_file);
  attributes = image.attributes;
}

bool read_options(Machine& c) {
  // Not blocking on a FIFO, nor reading a directory or a device.
  int fd = open_regular_fd(options_path(c));
  if (fd < 0) return false;
  size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&c.options_image);
  while (got < OPTIONS_FILE_BYTES) {
    ssize_t n = ::read(fd, bytes + got, OPTIONS_FILE_BYTES - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got == OPTIONS_FILE_BYTES;
}

bool write_options(Machine& c) {
  std::string_view bytes(reinterpret_cast<const char*>(&c.options_image), OPTIONS_FILE_BYTES);
  return replace_file(options_path(c), bytes) == ReplaceResult::Replaced;
}

bool load_options(Machine& c, Host& host) {
  if (!read_options(c)) {
    host.confirm_box("Option File Read Error");
    return false;
  }
  decode_options(c.options_image, c.start_dir, c.dirs.edit(), c.file_names.edit(), c.role_values.edit());
  return true;
}

bool save_options(Machine& c, Host& host) {
  if (!encode_options(c.dirs, c.file_names, c.role_values, c.start_dir, c.options_image.edit()) || !write_options(c)) {
    host.confirm_box("Option File Write Error");
    return false;
  }
  return true;
}

void load_start_options(Machine& c, Host& host) {
  encode_options(default_directories(c.start_dir), FileNames{}, default_role_values(), c.start_dir,
                 c.options_image.edit());
  read_options(c);  // a missing or short file is silent
  decode_options(c.options_image, c.start_dir, c.dirs.edit(), c.file_names.edit(), c.role_values.edit());
  apply_colours(c, host);
}

void apply_colours(Machine&, Host& host) { host.apply_colours(); }

}  // namespace korvane
