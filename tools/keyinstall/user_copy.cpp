// Finding the user's bin folder and writing the configured copy into it.
#include "tools/keyinstall/user_copy.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "text/replace_file.h"

namespace korvane::keyinstall {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The whole file; nullopt on a read error.
std::optional<std::string> all_bytes(ByteSource& source) {
  std::string bytes;
  uint8_t buffer[1 << 16];
  for (;;) {
    IoResult got = source.read_at(bytes.size(), buffer);
    if (got.error != 0) return std::nullopt;
    bytes.append(reinterpret_cast<const char*>(buffer), got.count);
    if (got.count < sizeof buffer) return bytes;
  }
}

}  // namespace

UserBin user_bin_folder() {
  // A relative XDG_BIN_HOME means nothing fixed, so it is passed over.
  std::string xdg = environment("XDG_BIN_HOME");
  if (xdg.starts_with("/")) return {xdg, {}};
  std::string home = environment("HOME");
  if (home.empty()) return {{}, "HOME is not set, so there is no ~/.local/bin (set HOME or XDG_BIN_HOME)"};
  return {home + (home.ends_with("/") ? "" : "/") + ".local/bin", {}};
}

std::string user_copy_path(const std::string& folder, const std::string& file) {
  std::string name = std::filesystem::path(file).filename().string();
  return folder + (folder.ends_with("/") ? "" : "/") + name;
}

std::string shown_path(const std::string& path) {
  std::string home = environment("HOME");
  while (home.size() > 1 && home.ends_with("/")) home.pop_back();
  if (home.size() > 1 && path.starts_with(home + "/")) return "~" + path.substr(home.size());
  return path;
}

std::string write_user_copy(const std::string& path, TargetFile& source, uint64_t position, const InstallArea& area,
                            const std::string& source_name) {
  std::optional<std::string> bytes = all_bytes(source);
  if (!bytes || position + area.size() > bytes->size()) return "I/O error reading from" + source_name;
  bytes->replace(position, area.size(), reinterpret_cast<const char*>(area.data()), area.size());
  std::error_code made;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::filesystem::create_directories(folder, made);
  if (made) return "Cannot make the folder " + folder.string() + " (" + made.message() + ")";
  mode_t mode = source.permissions() | S_IRUSR | S_IWUSR;
  ReplaceOptions options{.mark = ".keyinstall-", .lead_with_target = false, .mode = mode, .owner = std::nullopt};
  if (Replaced r = replace_file_as(path, *bytes, options); r.result != ReplaceResult::Replaced) {
    return "Cannot write " + path + " (" + std::strerror(r.error) + ")";
  }
  return {};
}

}  // namespace korvane::keyinstall
