// What the chat box cases share: a line as it arrives from another machine, and a box of three display lines with a
// sender named and a number of lines already received.
#pragma once

#include <algorithm>
#include <string_view>

#include "game/fe/objects/chat_box.h"
#include "game/net/net_match.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

// The sending machine's id, the text and its end.
inline Bytes packetOf(uint8_t machine, std::string_view text) {
    Bytes packet(text.size() + 2, 0);
    packet[0] = machine;
    std::ranges::copy(text, packet.begin() + 1);
    return packet;
}

struct ChatBoxLines : FrontEndTest {
    // Three display lines, wide enough that no line wraps, with lines "L1".."Ln" received from machine 1.
    ChatBoxObject* openBox(int lines, FeRect area) {
        NameRecord sender;
        sender.name.assign("ANNA");
        NETM_setslotrecord(1, sender);
        OCHAT_clear();
        FEScreen& screen = open(layoutObject(FeType::ChatBox, "CHT1", area, "NUMDISPBOXLINES=3|DISPBOXWIDTH=600"));
        box = objectAs<ChatBoxObject>(FEOBJ_find(screen, "CHT1"));
        for (int line = 1; line <= lines && box; ++line) receive(formattext("L%d", line));
        return box;
    }
    void receive(std::string_view text) const {
        const Bytes packet = packetOf(1, text);
        box->receive(packet);
    }
    ChatBoxObject* box = nullptr;
};
