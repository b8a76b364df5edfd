// Turns the kind of kick that a human asks for into an aimed strike.
#pragma once

// After the pitch has been measured.
void KREQ_goaltargets();
