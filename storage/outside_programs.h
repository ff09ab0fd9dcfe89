// Outside programs: found on PATH (then beside korvane), started without a
// shell, with the signals a child expects at their defaults, and waited for.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The words of text between blanks (only blanks separate them).
std::vector<std::string> split_words(std::string_view text);

// The path of the program name on PATH, as execvp searches, else beside the
// running executable; empty when there is none.
std::string find_program(std::string_view name);

enum class SpawnResult { NotStarted, Ended, TimedOut };
// Starts path with args and waits for its end. With a deadline, a program
// still running then is ended (SIGTERM, then SIGKILL) and the answer is
// TimedOut.
SpawnResult spawn_and_wait(const std::string& path, const std::vector<std::string>& args,
                           std::optional<std::chrono::steady_clock::time_point> deadline);

}  // namespace korvane
