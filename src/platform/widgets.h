#pragma once
// The window conventions of the system in one include.
#include "platform/apptitle.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/digitbox.h"
#include "platform/entermovesfocus.h"
#include "platform/msgbox.h"
#include "platform/panels.h"
#include "platform/twips.h"
