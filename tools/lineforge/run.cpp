// lineforge's program flow: command line, translate file, listing, program file.
#include "tools/lineforge/run.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "text/regular_file.h"
#include "text/version.h"
#include "tools/lineforge/command_line.h"
#include "tools/lineforge/translate.h"
#include "tools/lineforge/translate_table.h"

namespace lineforge {
namespace {

// Runs one translation from command line to exit status. run_lineforge answers help and version
// requests itself and otherwise calls translate, which loads the optional translate file, opens
// the listing and streams the translated program to out. The program file is out itself, so the
// banner, the progress line and the skipped-line warnings go to err. Both input files are held by
// InputFile, which closes them on every return and when an exception unwinds.
constexpr int SUCCESS = 0;
constexpr int FAILURE = 1;

constexpr std::string_view BANNER =
    "                     LINEFORGE, Version 2.0\n"
    "  ASCII listing to KORVANE Program file Conversion utility\n"
    "           Copyright (C) The korvane developers\n"
    "\n";

constexpr std::string_view HELP_TEXT =
    "Translate an ASCII keystroke-program listing into a korvane program file,\n"
    "written to standard output (redirect it into NAME.PGM).\n"
    "\n"
    "  /fFILE       also translate lines that begin with a listing prefix of FILE;\n"
    "               each line of FILE is PREFIX=REPLACEMENT\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "An argument beginning with '/' that names no existing file is an option; other\n"
    "options than /f are ignored, and so are the arguments after the listing file.\n"
    "Lines that cannot be translated appear in the program file as\n"
    "\"Unable to translate: \" and the listing line.\n"
    "\n"
    "Exit status: 0 after a translation, 1 when a file cannot be read or the\n"
    "program cannot be written.\n";

constexpr std::string_view VERSION_NOTE =
    "Copyright (C) The korvane developers.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The view need not end in a zero byte, so it is written by length. The result is not looked at
// here; translate asks the stream for errors at the end.
void write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

void write_usage(std::FILE* out, std::string_view program_name) {
  // The precision in %.*s must be an int, hence the cast, and it limits the output to the view's
  // length.
  std::fprintf(out, "Usage: %.*s [/ffilename] listfile >pgmname\n", static_cast<int>(program_name.size()),
               program_name.data());
}

// A listing or translate file opened for reading, closed when it goes out of
// scope: a regular file, or a pipe or device read as a stream.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : file_(korvane::open_named_input_file(path)) {}
  ~InputFile() {
    if (file_) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

// Loads the translate file; false when it cannot be read (the message is written).
bool load_translate_file(const std::string& path, TranslateTable& table, std::FILE* out, std::FILE* err) {
  InputFile file(path);
  std::vector<std::size_t> skipped;
  bool read = file.get() != nullptr;
  if (read) {
    korvane::LineReader reader(file.get());
    skipped = load_translations(reader, table);
    // A read error can turn up after some lines were loaded, so it is asked for after the loading.
    // The table may then be partly filled, but the caller stops on false.
    read = !reader.failed();
  }
  if (!read) {
    std::fprintf(out, "Unable to open translate file %s\n", path.c_str());
    return false;
  }
  // A line without '=' costs only a warning; the entries that were loaded still count.
  for (std::size_t line : skipped) {
    std::fprintf(err, "lineforge: %s:%zu: no '=' in the line; line skipped\n", path.c_str(), line);
  }
  return true;
}

int translate(const CommandLine& command_line, std::FILE* out, std::FILE* err) {
  // The optional moves the construction into the try block, so running out of memory there gets a
  // message of its own. Without a translate file the table is used just as it was constructed.
  std::optional<TranslateTable> translations;
  try {
    translations.emplace();
  } catch (const std::bad_alloc&) {
    write(out, "Internal error or\nOut of memory\n");
    return FAILURE;
  }
  // The translate file comes before the listing is opened, so when it fails no program line has
  // been written.
  if (command_line.translate_file && !load_translate_file(*command_line.translate_file, *translations, out, err)) {
    return FAILURE;
  }

  // run_lineforge has already made sure that a listing file was named; without that check this
  // dereference would be undefined.
  const std::string& listing_file = *command_line.listing_file;
  InputFile listing(listing_file);
  if (!listing.get()) {
    std::fprintf(out, "Unable to open listing file %s\n", listing_file.c_str());
    return FAILURE;
  }
  std::fprintf(err, "Translating program: %s \n", listing_file.c_str());

  korvane::LineReader reader(listing.get());
  // The table is moved into the translator and must not be used afterwards. Output is written as
  // it is produced, so a read error found below can leave the beginning of a program in out.
  Translator(std::move(*translations)).translate_listing(reader, [out](std::string_view line) { write(out, line); });
  if (reader.failed()) {
    std::fprintf(err, "lineforge: cannot read %s: %s\n", listing_file.c_str(), std::strerror(errno));
    return FAILURE;
  }
  // Output is buffered, so a full disk may not show until the flush. ferror also catches an
  // earlier failed write, which the stream remembers.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(err, "lineforge: cannot write the program file: %s\n", std::strerror(errno));
    return FAILURE;
  }
  return SUCCESS;
}

}  // namespace

int run_lineforge(std::string_view program_name, std::span<const std::string> arguments, std::FILE* out,
                  std::FILE* err) {
  CommandLine command_line = parse_command_line(arguments);
  if (command_line.request == CommandLine::Request::HELP) {
    write_usage(out, program_name);
    write(out, HELP_TEXT);
    return SUCCESS;
  }
  if (command_line.request == CommandLine::Request::VERSION) {
    write(out, korvane::version_line("lineforge"));
    write(out, VERSION_NOTE);
    return SUCCESS;
  }

  // The banner waits until help and version are dealt with, so their output comes without it.
  write(err, BANNER);
  if (!command_line.listing_file) {
    // The usage line is the same as for --help, but here the exit status is 1 because nothing was
    // translated.
    write_usage(out, program_name);
    return FAILURE;
  }
  try {
    return translate(command_line, out, err);
  } catch (const std::bad_alloc&) {
    // Memory running out anywhere in translate ends here, except while the empty table is built,
    // which translate reports itself. The input files are closed by then.
    write(out, "Fatal error: Not enough memory!\n");
    return FAILURE;
  }
}

}  // namespace lineforge
