// How often the football data has told the front end that a competition mode was chosen. Kept apart from
// recordedFrontEnd so that a case compares it before and after the call that it expects to tell.
#pragma once

inline int competitionsEntered = 0;
