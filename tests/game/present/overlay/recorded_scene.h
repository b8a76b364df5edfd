// Stands for the scene and the pop-ups around the overlays, on either back end, and notes what is drawn through them.
#pragma once

#include <array>
#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_queue.h"
#include "game/present/players/kits/kit_choice.h"
#include "game/present/textures/texture_manager.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/drawing.h"

struct Popup {
    std::vector<PopupObject> objects;
};

struct DrawnQuad {
    std::string name;
    float left = 0, right = 0;
    float top = 0, bottom = 0;
    float leftColumn = 0, rightColumn = 0;  // of the texture
};

struct RecordedScene {
    bool hardware = false;
    Popup layout;  // of every slot
    std::deque<PopupRequest> requests;
    std::map<std::string, TextureEntry, std::less<>> entries;
    std::map<std::string, int32_t, std::less<>> groupsAdded;  // the group each picture was registered in
    std::vector<int32_t> groupsLaidOut;
    std::list<TestShape> shapes;  // of the pictures that the scene itself provides
    std::array<KitRecord, 2> outfieldKits{};
    std::vector<int32_t> rampsAsked;                        // the colours, in the order asked
    std::vector<int> rampDepths;                            // and the depth of each
    std::array<uint32_t, 16> ramp{0xFF102030, 0xFFA0B0C0};  // that every colour is given

    std::vector<std::string> texts;
    std::map<std::string, std::vector<ScreenPoint>> sprites;
    std::vector<DrawnQuad> quads;
    int bannersEnded = 0;
    std::vector<std::array<int32_t, 4>> erasedAreas;  // noted for erasing around a shrunken view: x, y, width, height
    const TextureEntry* watermark = nullptr;
    ShapeRecord* competitionLogo = nullptr;
    int boxes = 0;                   // darkened through a driver
    std::array<int32_t, 2> shots{};  // what the commentary has counted, by side
    std::vector<int> nameWidths;     // the room that each team name was asked to fit
};

inline RecordedScene recordedScene;

// The radar's pictures, as the misc texture slot holds them: its pitch, ball, team dots, controller spots and the
// index picture of the dots' shades. Every one is the given 4444 picture.
void addRadarPictures(const TestShape& dot, const TestShape& shades);
