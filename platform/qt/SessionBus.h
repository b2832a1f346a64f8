#pragma once

#include <QString>

// The address of a session bus that is there to connect to, else empty: the one the
// environment names, or the standard socket in the user's runtime folder. Never one
// that would be started on demand: Zanvik runs no command.
QString ExistingSessionBusAddress();

// Makes DBUS_SESSION_BUS_ADDRESS name that bus, or one that refuses at once, before
// anything in Qt asks for the session bus; left unset, libdbus would start a bus of its
// own through dbus-launch.
void SettleSessionBusAddress();
