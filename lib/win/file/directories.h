// Paths, folders and searches. A path takes either separator and matches whatever the case; new names are created in
// lower case. This system has no drive letters, so every real path lies on drive 0. Any thread may call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using FileAttributes = uint32_t;
constexpr FileAttributes kFileNormal = 0;
constexpr FileAttributes kFileReadOnly = 0x01;
constexpr FileAttributes kFileDirectory = 0x10;

struct FoundFile {
    FileAttributes attributes = kFileNormal;
    uint32_t size = 0;
    std::string name;
};

// The current match, and the matches still to come.
struct FileSearch : FoundFile {
    std::vector<FoundFile> remaining;
};

// The last component of the pattern may hold "*" and "?". Matches come sorted by name.
bool findfirstfile(std::string_view pattern, FileSearch& search);
bool findnextfile(FileSearch& search);
void findclosefile(FileSearch& search);

// False also when the folder exists.
bool makedirectory(std::string_view path);
bool deletefile(std::string_view path);
bool setfileattributes(std::string_view path, FileAttributes attributes);

// The room that the library's own folder call gives a name, its terminator included.
constexpr size_t kDirectoryBuffer = 512;

// Failures are reported. A current folder whose name does not fit the buffer is a failure, and gives an empty name.
void setdirectory(std::string_view path);
std::string getdirectory(size_t buffer = kDirectoryBuffer);

// The path from the top of the file system, or the path itself when it cannot be resolved or its full name does not
// fit the buffer with its terminator.
std::string fullpathname(std::string_view path, size_t buffer = std::string::npos);
// Up to the first separator or, after a double separator, up to the one behind the share name.
std::string_view rootofpath(std::string_view path);

// The drive's letter or 0, its number (A is 1) or 0, and one bit for each drive that has a letter.
char pathdriveletter(std::string_view path);
int32_t pathdrive(std::string_view path);
char rootdriveletter(std::string_view path, std::string& root);
uint32_t logicaldrives();

// In bytes, at most 0x7FFFFFFF; 0 on failure.
int32_t diskfreespace(std::string_view path);
