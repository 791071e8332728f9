#pragma once

// Who sends and from where: the senders put the user, the machine's name and
// its address into what they send.

#include <QString>

// The login name of the user, the machine's host name and the first IPv4
// address that name resolves to ("%d.%d.%d.%d"); each empty when it cannot be
// read. Writes "ED; Usuario;I" to the transmission trace.
void ObtemDadosMaquina(QString &Usuario, QString &Computador, QString &IP);
