// The training pause screens' layouts, small and with the ids that their handlers find, for the fixtures that go
// through them: the scene, the numbers, both objectives screens and the question box.
#pragma once

void addTrainingScreens();
