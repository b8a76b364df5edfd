// The banner as a picture: a pop-up's layout is composed once into 8-bit windows, which are then drawn in software or,
// cut into the pieces of one texture, through the driver. Its sliding panel is kept apart. Main thread only.
#pragma once

#include "game/fe/popups/popup_queue.h"

constexpr int kBannerLogoWidth = 52;

// Pixels. The two offsets are 0 when logo and panel are fully out, and negative otherwise.
struct BannerPlace {
    int y = 0;
    int logoOffset = 0;
    int panelOffset = 0;
};

void loadBannerPicture();
void startBannerPicture();
void freeBannerPicture();

void IGBANNER_compose(const PopupRequest& request);
// Of the layout composed last.
int bannerPanelWidth();
void IGBANNER_render(const BannerPlace& place);
