// Whole-file rewrites that a crash or a full disk cannot leave half done: the
// new contents go to a temporary file beside the target, which is then
// renamed over it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace korvane {

enum class ReplaceResult { Replaced, CannotCreate, WriteFailed };

// Writes `bytes` as the whole new contents of `target`. The file keeps its
// permissions (a new one gets those the umask allows). On any failure the old
// file is left as it was and no temporary stays behind. The new contents are
// written unnamed where the file system can; a named temporary
// (TARGET.korvane-PID-XXXXXX) that a killed writer left is removed by the next
// replacement in the same directory.
ReplaceResult replace_file(const std::string& target, std::string_view bytes);
// How a rewrite names its temporaries and what the new file gets. A named
// temporary is TARGET MARK PID-XXXXXX, or with lead_with_target false (the
// tools') only MARK PID-XXXXXX in the target's folder.
struct ReplaceOptions {
  std::string_view mark = ".korvane-";
  bool lead_with_target = true;
  std::optional<mode_t> mode;                    // else the old file's permissions, or the umask's
  std::optional<std::pair<uid_t, gid_t>> owner;  // kept where the system lets us
};
struct Replaced {
  ReplaceResult result;
  int error;  // the errno of a failure, 0 when replaced
};
Replaced replace_file_as(const std::string& target, std::string_view bytes, const ReplaceOptions& options);

// The same through a temporary file of a given name (a memory set's NAME.TMP),
// which a failed rewrite leaves where it is.
ReplaceResult replace_file_through(const std::string& target, const std::string& temporary, std::string_view bytes);

}  // namespace korvane
