#pragma once
// Reading an entered text: scale labels and the quantity prefix ("2,5*123"). Pure text rules, no look-ups.
#include "platform/text/Money.h"
#include <QString>
#include <optional>

namespace sale
{

// Where the text was entered; the screens differ in a few decoding rules.
enum class EntryScreen {
    ItemGrid,  // StringGridItem, layout "ITENS"
    ItemPanel, // the item panel's description field, layout "CAB"
    Checkout,  // EDCodBarra of the "PDV" model
};

// Scale-label layout chosen by the setting text for a screen: 1 to 5, 0 for none.
int layoutEtiqueta(const QString &modeloEtiqueta, EntryScreen screen);

// Whether the grid or panel reads a text as a label (the checkout has its own test, which needs a look-up).
bool pareceEtiqueta(const QString &texto, EntryScreen screen);

struct EtiquetaLida {
    QString codigo13;                 // the label's product code, 13 digits
    std::optional<text::Money> valor; // the value printed on it; none for layout 3 (quantity 1)
};
// Decodes a label by a layout (1 to 5); throws text::ConversionError when a piece is not a number.
EtiquetaLida lerEtiqueta(const QString &texto, int layout);

// A whole number written with leading zeros to 13 digits (a longer one is kept whole).
QString zeros13(const QString &digitos);

struct PrefixoQuantidade {
    QString texto;         // the text after the prefix step: the 13-digit code when a quantity was found
    double quantidade = 0; // 0: none
    QString parteCodigo;   // the part after the last "*" or "-" (up to 20 characters)
    bool asterisco = false;
};
// The quantity prefix of a text without letters: at "*" the part before is the quantity ("." read as the
// decimal comma, a leading comma gets a "0"), at "*" or "-" the code part starts. A text starting with a
// digit must have a numeric code part. Throws text::ConversionError for a part that is not a number.
// With `codigoInvalidoZero` (item panel) a code part that is not a number counts as 0 instead.
PrefixoQuantidade lerPrefixo(const QString &texto, bool codigoInvalidoZero = false);

// The quantity before a "*": "." read as the decimal comma, a leading comma gets a "0".
double quantidadeDoPrefixo(const QString &antes);

// True when the text has a letter A to Z.
bool temLetra(const QString &texto);

} // namespace sale
