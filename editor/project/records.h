#pragma once

// The module configuration records of a project and their code tables.
#include "editor/project/ckey.h"
#include "editor/project/cequation.h"
#include "editor/project/coptions.h"
