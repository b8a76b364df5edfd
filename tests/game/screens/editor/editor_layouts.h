// Small layouts of the editors and the transfers, with the ids that their handlers find.
#pragma once

#include <string>

std::string teamEditorLayout();
std::string playerEditorLayout();
std::string transfersLayout();
std::string debuggerLayout();
