#pragma once

// What the machine says of itself: who runs the program, the machine's name
// and its address, as a sender reports them to a server.

#include <QString>

namespace vek::system {

// The login name of the user running the program; empty when it cannot be read.
QString userName();
// The machine's host name without its domain ("estacao01" of
// "estacao01.rede.local"); empty when it cannot be read.
QString shortHostName();
// The first IPv4 address the local host name resolves to, as dotted text;
// empty when the name cannot be read or resolved.
QString localIPv4Address();

} // namespace vek::system
