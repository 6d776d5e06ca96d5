// The whole framework layer in one include, for application code.
#pragma once

#include "platform/CommonControls.h"
#include "platform/Diagnostics.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/HostedPicture.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/Rect.h"
#include "platform/String.h"
#include "platform/SystemMetrics.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
