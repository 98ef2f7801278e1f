#pragma once
// The one check of a text typed into a field before it reaches a column: the database stores texts in
// WIN1252 and a column holds a fixed number of characters. A text that cannot be stored is refused before
// any statement, with the field named and what to change, instead of coming back as the engine's words or
// being stored cut.
#include <QString>

namespace common
{

// The first character of `texto` the database's character set lacks (an emoji whole); empty when there is
// none. What textoRecusado checks first; a program that stores a safe form in place of refusing (the
// sales-force import) names the same character in its log.
QString caractereRecusado(const QString &texto);

// Why `texto`, typed into the field `campo`, cannot be stored in a column of `tamanho` characters (0: any
// length); empty when it can.
QString textoRecusado(const QString &campo, const QString &texto, int tamanho);

} // namespace common
