#pragma once
// Whether a path names a folder or a file that is there: the one question
// every layer asks before it lists, creates or opens. Any failure of the
// attribute query (missing, bad name, drive not ready) reads as "not there".
#include <string>

namespace platform::files {

bool IsExistingFolder(const std::string& path);
// A file, not a folder.
bool IsExistingFile(const std::string& path);

}  // namespace platform::files
