/* Identifiers of the application's resources. */
#ifndef QUORVEL_RESOURCE_H
#define QUORVEL_RESOURCE_H

#define IDD_ABOUT 100
#define IDS_ABOUT_MENU 101
#define IDD_MAIN 102
#define IDI_APP 128

#endif
