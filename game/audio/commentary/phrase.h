// The commentary's phrases, by what they say. A "Remark" is the second voice's follow-up to a moment. Where a run of
// phrases goes by a number or a score, only its first has a name. assets/commentary has the words.
#pragma once

#include <cstdint>

// clang-format off
enum class Phrase : int32_t {
    // Belongs to no block that PHRASE_remap moves, so it stays -1 in each edition and isRecorded
    // turns it down: playing it says nothing.
    None = -1,

    // The clock and the score.
    FirstKickOff = 463, SecondKickOff = 467, SecondHalfComing = 476, ExtraTimeComing = 472, SecondExtraComing = 474,
    ShootOutComing = 477, NearlyHalfTime = 1099, StillGoalless = 471, FiveMinutesLeft = 1097, LevelInAddedTime = 1098,
    // A run that goes by placeOfScore needs 22 numbers, places 0 to 21. From 387 it fills up to
    // 408, from 429 up to 450, and from 1030 up to 1051, just before SuddenDeath. A new phrase
    // must not be given a number inside a run.
    HalfTimeScore = 387, HalfTimeRemark = 204, FinalScore = 429, FinalRemark = 160, ScoreNow = 1030, OnePulledBack = 1018,
    UndecidedAfterNormalTime = 724, UndecidedAfterFirstExtra = 454, UndecidedAfterExtraTime = 461,
    GoldenGoal = 426, GoldenGoalRemark = 67, ShootOutEnded = 451, ShootOutEndedRemark = 1, ShootOutScore = 1058,
    SuddenDeath = 1052, MustScore = 1053, NobodyHasScored = 1054, SideHasNotScored = 1055, ThisOneToWin = 1056,
    Substitution = 1076, FirstSubstitution = 1077, KeeperSubstituted = 1078, SecondSubstitution = 1079,
    LastSubstitution = 1080, Replay = 513,

    // Restarts and open play.
    PenaltyGiven = 409, PenaltyFromBehind = 1085, PenaltyComing = 410, FreeKickInRange = 11, LateFreeKick = 12,
    NarrowOffside = 969, NarrowOffsideRemark = 43, Offside = 970, OffsideRemark = 42, ThrowIn = 1093, DeepThrowIn = 1092,
    Corner = 345, CornerCleared = 344, GoalKick = 478, LongGoalKick = 479, HugeGoalKick = 480, KeeperClears = 1011,
    SlowFreeKick = 346, SlowThrowIn = 1094, SlowGoalKick = 483, SlowCorner = 425,
    HeadedClear = 350, FlickedOn = 512, WonInTheAir = 510, ClearedUpfield = 353, ClearedIntoTouch = 354,
    GoodDefending = 355, GoodDefendingRemark = 4, BackHeel = 361, Cross = 971, ForwardPass = 974, LongPass = 972,
    VitalInterception = 358, Interception = 359, LongBallWasted = 973,

    // Tackles and cards.
    FineTackle = 357, CleanTackle = 1089, CleanTackleRemark = 63, HardTackleWins = 1086, HardTackleRemark = 64,
    HardTackle = 1087, RidesChallenge = 1090, DefenderBeatenRemark = 5, TookTheManRemark = 7, TookTheMan = 413,
    RoughMatchRemark = 66, Hurt = 1088, HurtRemark = 65, Foul = 422, FoulFromBehind = 1084, DangerousFoul = 423,
    DangerousPlace = 424, Booked = 415, BookedRemark = 61, SecondBooking = 418, SentOff = 414, SentOffRemark = 10,
    DownToTen = 412, ViolentFoul = 416, BadFoul = 417, Abandoned = 1001,

    // Runs, blocks and saves.
    Trick = 360, GoesPast = 362, GoodRun = 363, Blocked = 352, HitsTheWall = 356,
    Gathered = 1003, EasyCatch = 1008, CrossTaken = 1004, CrossTakenRemark = 49, GoodSave = 1006, GoodSaveRemark = 51,
    FineSave = 1007, FineSaveRemark = 55, KeeperRemark = 56, Parried = 1010, LongShotHeld = 1009, LongShotHeldRemark = 50,
    NoTroubleRemark = 52, FierceShot = 1072, Claimed = 1012, SecondAttempt = 1013, DivesAtFeet = 1016,
    DivesAtFeetRemark = 60, PushedAway = 1017, FirstSave = 1005, CleanSheetRemark = 54,
    // The numbers do not simply follow the count: HasMadeOneSave + 9 is 740, which is
    // HasMadeManySaves, while ten saves start lower, at 725.
    HasMadeOneSave = 731, HasMadeTenSaves = 725, HasMadeManySaves = 740, EasyPenaltySave = 979, PenaltySave = 980,

    // Goals.
    PenaltyScored = 983, PenaltyToOneSide = 985, PenaltyToOtherSide = 987, PenaltyScoredRemark = 45,
    Goal = 492, GoalRemark = 26, WellStruckGoal = 493, FierceGoal = 494, FierceGoalRemark = 27, LongRangeGoal = 498,
    LongRangeRemark = 31, KeeperStranded = 499, KeeperStrandedRemark = 32, TapIn = 504, TapInRemark = 37,
    TopCorner = 505, TopCornerRemark = 38, InOffThePost = 503, InOffThePostRemark = 36, InOffTheBar = 488,
    InOffTheBarRemark = 19, GoalFromCorner = 487, GoalFromCornerRemark = 18, FreeKickGoal = 489, FreeKickGoalRemark = 23,
    GoalFromCross = 490, GoalFromCrossRemark = 20, SoloGoal = 491, SoloGoalRemark = 22, HeadedGoal = 496,
    HeadedGoalRemark = 29, HatTrick = 495, HatTrickRemark = 28, KeeperGotATouch = 497, KeeperGotATouchRemark = 30,
    KeepersBlunder = 484, BlunderRemark = 35, OwnGoalOnLine = 500, OwnGoalOnLineRemark = 33, DeflectedOwnGoal = 501,
    DeflectedRemark = 34, BadOwnGoal = 502, TenMenLead = 485, TenMenLeadRemark = 14, VitalGoal = 486, VitalGoalRemark = 16,
    HasScoredOne = 992, SecondGoalRemark = 15, TargetReached = 506, NextGoalWins = 507, OneMoreNeeded = 508,

    // Misses.
    PenaltyOver = 975, PenaltyWide = 976, PenaltyMissedRemark = 44, HitsTheFrame = 899, PostRemark = 41, HitsTheBar = 895,
    JustWide = 894, Wide = 898, FarWide = 901, MissedFromClose = 893, JustOver = 897, FarOver = 900, HeaderOver = 509,
    HeaderWide = 892, ShouldHaveScoredRemark = 40, TriedFromFar = 1073, NearlyTheGoalTheyNeed = 896,
    SpectacularTry = 1074, PoorMiss = 999, SoClose = 1000,

    // Introductions and outcomes; introductions.cpp has the tables of the rest.
    Breath = 1075, HandOver = 524, DerbyRemark = 285, AnyWelcome = 690, FriendlyWelcome = 630,
    BottomOfLeague = 756, SeasonOver = 757, RunnersUp = 758, Champions = 759,
};
// clang-format on

constexpr Phrase operator+(Phrase first, int32_t places) {
    // Nothing checks the length of the run: a place past its end names whichever phrase comes
    // next.
    return static_cast<Phrase>(static_cast<int32_t>(first) + places);
}

// The place of a score in a run of phrases: 0-0, 1-0, 1-1, 2-0 and so on to 5-5, and then any higher one.
constexpr int32_t placeOfScore(int32_t higher, int32_t lower) {
    // Rows of a triangle: the scores with a lower "higher" take higher * (higher + 1) / 2 places.
    // 3-2 gives 6 + 2 = 8, 5-5 gives 15 + 5 = 20, and 6-0 gives 21. The larger score must come
    // first, since (1, 2) would give 3, the place of 2-0.
    return higher > 5 ? 21 : higher * (higher + 1) / 2 + lower;
}

// Which recordings an edition uses: it has two sets of the second voice's remarks, and two of the welcomes.
struct PhraseEdition {
    // Only language 0 has the second sets; for the others PHRASE_remap returns before it looks at
    // otherRemarks.
    uint32_t language = 0;
    bool otherWelcomes = false;
    bool otherRemarks = false;
};

// Turns a phrase into the number of its recording. The tables of statistics and attributes go by
// this result and not by the Phrase, so remap once before a lookup and never remap a result again.
constexpr int32_t PHRASE_remap(Phrase phrase, const PhraseEdition& edition) {
    auto id = static_cast<int32_t>(phrase);
    // Moves the id if it lies in the block, ends included, and tells whether it did, so that a
    // chain of || stops at the first block that fits.
    const auto shift = [&id](int32_t first, int32_t last, int32_t by) {
        return id >= first && id <= last && (id += by, true);
    };
    // Must come before the welcomes are moved: with otherWelcomes in language 0, 629 becomes 630
    // and then 531, the same recording as FriendlyWelcome.
    if (edition.otherWelcomes || edition.language != 0) shift(629, 629, 1);
    if (edition.language != 0) return id;
    if (edition.otherRemarks) {
        // Openings and their replies move by different amounts: 857 goes to 787, but its reply 310
        // goes to 251. The fixed distance of 547 between them therefore holds only before
        // remapping. The openings for a target score, 822 to 832, stay where they are.
        shift(0, 67, 70) || shift(285, 343, -59) || shift(204, 225, -22) || shift(160, 181, -22) ||
            shift(524, 524, 1) || shift(387, 408, -22) || shift(833, 890, -70);
    }
    // Works on the id as the remarks left it, which is why its block takes in 525. HandOver ends
    // as 524 with neither set, 525 with other remarks, 522 with other welcomes and 523 with both.
    if (edition.otherWelcomes) shift(625, 723, -99) || shift(524, 525, -2) || shift(518, 521, -4);
    return id;
}
