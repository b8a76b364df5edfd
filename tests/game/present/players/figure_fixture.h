// A real match at its kick-off, with the figures and the ground loaded from the built data on a real back end.
// When VANT_FRAME_FOLDER names a folder, the frames are also written there, to be looked at.
#pragma once

#include "game/present/camera/camera_record.h"
#include "game/present/players/figure_records.h"
#include "tests/drivers/started_driver.h"

// Kit colours that no shade of another can be taken for.
enum TestColour : uint8_t { KitRed = 1, KitYellow = 6, KitBlue = 13, KitPurple = 16, KitWhite = 19, KitBlack = 22 };

// What the match driver answers for the machine's speed, in Hz: a fast machine unless a case says otherwise.
inline int64_t figureCpuRating = 900'000'000;

class FigureTest : public StartedDriver {
protected:
    ~FigureTest() override {
        freeMatch();
        figureCpuRating = 900'000'000;
    }

    void startDisplay(CardType card, int softwareDepth = 8);
    // Red and white play blue and yellow. The files may be damaged before `loadFigures`.
    void loadFiles(bool night = true);
    void loadFigures();
    void freeMatch();

    // Points are in world units.
    void film(const Vec3f& eye, const Vec3f& target, std::string_view name = {}, int32_t fov = 3200);
    static CameraView cameraAt(const Vec3f& eye, const Vec3f& target, int32_t fov = 3200);
    // Draws the frame that `film` keeps, from a camera placed in pitch units, and leaves it on the back page.
    static void drawFrame(const CameraView& camera);
    static void drawView(const Matrix34& view, int32_t fov);
    // From `distance` in front of the figure, or behind him when it is negative.
    void filmFigure(int figure, float distance, std::string_view name = {});
    // In the last frame, the pixel at a point in the space of one of his bones.
    uint32_t colourOn(int figure, Bone bone, const Vec3f& point) const;

    void keepFrame(std::string_view name = {});
    uint32_t colourAt(Vec2f point) const;

    std::vector<uint32_t> frame;

private:
    bool loaded_ = false;
};

// Which of the TestColours the pixel is a shade of, or -1.
int kitColourOf(uint32_t pixel);
int brightnessOf(uint32_t pixel);
