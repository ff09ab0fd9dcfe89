// Choosing, making and seeding the start directory.
#include "storage/start_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string with_slash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// An existing directory the calculator can write in, made absolute.
StartDirectory existing(const std::string& dir, const std::string& what) {
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  if (ec || !fs::is_directory(p, ec)) return {"", "", what + " " + dir + ": no such directory"};
  if (access(p.c_str(), W_OK | X_OK) != 0) return {"", "", what + " " + dir + ": not writable"};
  return {with_slash(p.lexically_normal().string()), "", ""};
}

// A directory named as the start directory gets the three folders it lacks
// (empty: only a directory made here is seeded).
StartDirectory named(const std::string& dir, const std::string& what) {
  StartDirectory d = existing(dir, what);
  std::error_code ec;
  if (d.error.empty()) {
    for (const char* sub : {"PGM", "CNV", "MEM"}) fs::create_directory(fs::path(d.path) / sub, ec);
  }
  return d;
}

// Copies the demo's folders and files (regular files and folders only, never
// over anything) into a directory just made.
void seed(const fs::path& target, const std::string& demo_dir) {
  std::error_code ec;
  if (demo_dir.empty() || !fs::is_directory(demo_dir, ec)) return;
  for (auto it = fs::recursive_directory_iterator(demo_dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    fs::path to = target / fs::relative(it->path(), demo_dir, ec);
    if (ec) break;
    std::error_code one;
    if (it->is_directory(one)) fs::create_directories(to, one);
    else if (it->is_regular_file(one)) fs::copy_file(it->path(), to, fs::copy_options::skip_existing, one);
  }
}

// A path under the home directory as ~/..., so it fits the title screen.
std::string shown_path(const std::string& path, const std::optional<std::string>& home) {
  if (!home || home->empty()) return path;
  std::string prefix = with_slash(fs::path(*home).lexically_normal().string());
  return path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

StartDirectory data_home(const StartEnvironment& env) {
  fs::path base;
  if (env.xdg_data_home && fs::path(*env.xdg_data_home).is_absolute()) base = *env.xdg_data_home;
  else if (env.home) base = fs::path(*env.home) / ".local" / "share";
  else return {"", "", "no start directory: set HOME, KORVANE_HOME or use --dir"};
  fs::path dir = base / "korvane";
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return existing(dir.string(), "start directory");
  if (fs::exists(dir, ec)) return {"", "", "start directory " + dir.string() + " is not a directory"};
  fs::create_directories(dir, ec);
  if (ec) return {"", "", "cannot make the start directory " + dir.string() + ": " + ec.message()};
  seed(dir, env.demo_dir);
  for (const char* sub : {"PGM", "CNV", "MEM"}) fs::create_directory(dir / sub, ec);
  StartDirectory made = existing(dir.string(), "start directory");
  if (made.error.empty()) made.notice = "Start directory made: " + shown_path(made.path, env.home);
  return made;
}

}  // namespace

StartDirectory choose_start_directory(const StartEnvironment& env) {
  if (env.dir_option) return named(*env.dir_option, "--dir");
  if (env.korvane_home) return named(*env.korvane_home, "KORVANE_HOME");
  std::error_code ec;
  if (!env.working_dir.empty() && fs::is_directory(fs::path(env.working_dir) / "PGM", ec)) {
    return {with_slash(env.working_dir), "", ""};
  }
  return data_home(env);
}

StartEnvironment process_start_environment(std::optional<std::string> dir_option) {
  StartEnvironment env;
  env.dir_option = std::move(dir_option);
  env.korvane_home = variable("KORVANE_HOME");
  env.xdg_data_home = variable("XDG_DATA_HOME");
  env.home = variable("HOME");
  std::error_code ec;
  env.working_dir = fs::current_path(ec).string();
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: PREFIX/bin/korvane and PREFIX/share/korvane/demo; in the
    // build tree the demo is linked in beside the executable.
    for (const fs::path& base : {exe.parent_path().parent_path(), exe.parent_path()}) {
      fs::path demo = base / "share" / "korvane" / "demo";
      if (fs::is_directory(demo, ec)) {
        env.demo_dir = demo.string();
        break;
      }
    }
  }
  return env;
}

}  // namespace korvane
