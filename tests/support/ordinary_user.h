// Runs a step of a test with the rights of an ordinary user, so that a file that the user may not read is refused to
// the game as it would be on a player's machine. A test run as root drops its effective user for the step, in every
// thread of the process (the file layer's workers too, which a forked child would not have), and takes it back after.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The reason why it cannot be done here, or empty when it was done. The current folder and the shared folders are
// opened to the ordinary user first, so that it may still move and write files in them. The step is not run where the
// ordinary user cannot read one of the read folders (a build inside a home folder that is closed to others).
std::string asOrdinaryUser(const std::function<void()>& step,
                           std::initializer_list<std::filesystem::path> sharedFolders = {},
                           std::initializer_list<std::filesystem::path> readFolders = {});

// Takes every right to the file or folder from its owner and everyone else.
void makeUnreadable(const std::filesystem::path& path);
