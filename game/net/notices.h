// Notices tell every machine that one has left, that sync is lost or that versions differ. A posted notice is repeated
// as a message until it comes back, and only then can the game take it. Private to this folder; posting may be done on
// any thread.
#pragma once

#include <cstdint>
#include <optional>

void flushNotices();
// With sixteen notices waiting, the oldest makes room.
void postNotice(int32_t code);

// Sends the oldest notice that has not come back, at most once a second, and returns its code.
std::optional<int32_t> repeatNotice();
// Takes the oldest message if it is a notice.
void collectNotice();

int32_t peekNotice();
int32_t takeNotice();
int32_t countNotices();
