// The names of the language strings that the code asks for by number. Their texts are in assets/strings. Keep the
// list in numerical order; layouts name further strings by number alone.
#pragma once

#include <cstdint>

enum class LangString : int16_t {
    None = -1,
    Empty = 0,
    UnnamedCompetition = 3,
    VersionsDiffer = 66,
    MachineLeftGame = 84,
    BrevantLeague = 393,
    CostaverdeLeague = 411,
    ChampionsCup = 438,
    PairedCup = 471,
    LoadFailure = 729,
    PolderenLeague = 757,
    OpenCup = 769,
    SuperLeague = 779,
    EmptySlot = 801,
    AlbriaLeague = 808,
    ValmontLeague = 988,
    NetworkSyncLost = 1048,
    HochmarkLeague = 1057,
    AuseniaLeague = 1230,
    LusaraLeague = 1794,
    StratheyLeague = 2122,
    SolaraLeague = 2255,
    NorrvikLeague = 2324,
    WestmereLeague = 2473,
    Versus = 2623,
};
