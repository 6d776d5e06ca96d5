/*
 * Loads nothing and only checks that the structure is there and has the expected size.
 */
#include "platform/CommonControls.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
