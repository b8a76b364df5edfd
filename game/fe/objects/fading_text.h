// A block of lines that fades in and out, one step a frame. The lines are drawn once into a window of their own, and
// that is blended onto the screen.
#pragma once

#include "game/fe/objects/object_parts.h"

struct WIND;

struct FadingTextObject : FEObject {
    static constexpr std::string_view kBlockName = "ftext";
    static constexpr size_t kMaxLines = 32;

    ~FadingTextObject() override;
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    bool fading() const { return fade_ != Fade::Still; }

    std::array<int32_t, kMaxLines> lineColours{};

private:
    enum class Fade { In, Out, Still };

    void createWindow();
    void renderLines();
    void stepFade();
    void draw(const FeRect* area) const;

    FeTextStyle style_{.align = FeAlign::Centre};
    int32_t lineHeight_ = 0;
    std::vector<std::string> lines_;
    WIND* window_ = nullptr;
    Fade fade_ = Fade::Still;
    int32_t steps_ = 1;
    int32_t level_ = 0;
};
