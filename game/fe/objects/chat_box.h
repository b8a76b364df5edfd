// Lets the players of a network game type to each other: the lines received so far, and under them the line being
// typed. All chat boxes show one document and share one input line. A line appears only when it comes back from the
// network.
#pragma once

#include <deque>

#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/text_entry.h"

// Empties the document.
void OCHAT_clear();
// Forgets the input line too, for a new run of the front end.
void OCHAT_reset();
const std::deque<std::string>& OCHAT_document();

struct ChatBoxObject : FEObject {
    static constexpr std::string_view kBlockName = "OCHAT";

    ChatBoxObject();
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    // At the bottom left of every screen.
    void layOutAsGlobalBox();
    // A packet is the sender's machine id and a terminated text.
    void receive(ByteSpan packet);

private:
    void setUp();
    void update(int32_t ticks);
    bool mayTakeKeys() const;
    void handleKey(KeyCode key);
    void sendLine();
    void addLine(std::string_view line);

    int32_t displayHeight() const;
    int32_t lastPage() const;
    void scrollBack(int32_t pixels);
    void scrollForward(int32_t pixels);
    void scrollToEnd();
    void followNewLines();
    void obeyScrollBar(const FeMessage& message);

    void draw(const FeRect* area) const;
    void drawDocument(const FeRect& within) const;

    ShapeSource source_;
    NamedShape box_;
    ShapeSource cursorSource_{"..\\global\\CHAT.FSH"};
    FeId cursorId_ = "CRSR"_id;
    int32_t font_ = 0;
    int32_t colour_ = 0;

    FePoint displayOffset_;
    float displayWidth_ = 320;
    int32_t displayLines_ = 3;
    float editWidth_ = 320;  // the edit box lies right under the display
    int32_t editLines_ = 1;
    int32_t columns_ = 80;

    EditState entry_;
    int32_t lineCount_ = 0;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    bool scrolledBack_ = false;  // it does not follow new lines
    bool asleep_ = false;
    bool neverSleeps_ = false;
};
