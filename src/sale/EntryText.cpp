#include "sale/EntryText.h"
#include "platform/text/Format.h"
#include "sale/ItemTotals.h"
#include <QRegularExpression>

namespace sale
{

namespace
{

struct Layout {
    int codigoInicio, codigoTamanho; // positions count from 1
    int valorInicio, valorTamanho;   // 0: no value, the quantity is 1
    bool grade, painel, checkout;
};

// A label is an EAN-13 code: its 13th digit is the check digit and never part of the value. Layout 2
// holds its value in positions 6 to 12 ("2100200002182": 0000218, i.e. 00002,18).
const Layout kLayouts[6] = {
    {0, 0, 0, 0, false, false, false}, {4, 4, 8, 5, true, true, true},   {2, 4, 6, 7, true, true, true},
    {7, 6, 0, 0, true, false, false},  {2, 6, 8, 5, false, false, true}, {2, 5, 8, 5, false, false, true},
};

bool allowed(const Layout &l, EntryScreen s)
{
    switch (s) {
    case EntryScreen::ItemGrid:
        return l.grade;
    case EntryScreen::ItemPanel:
        return l.painel;
    case EntryScreen::Checkout:
        return l.checkout;
    }
    return false;
}

bool numeroInteiro(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    return re.match(s.trimmed()).hasMatch();
}

} // namespace

int layoutEtiqueta(const QString &m, EntryScreen screen)
{
    // The setting texts are examples for the user; only the whole text and two markers count. Each match
    // replaces an earlier one, so "mod4"/"mod5" texts (which hold "pos.8,5]") fall back to layout 1 where
    // their own layout does not apply.
    const bool matches[6] = {
        false,
        m == QLatin1String("mod 1[2001002002182 |cod=1002 pos.4,4|vr 2,18 pos.8,5]") ||
            m == QLatin1String("mod1 2001002002182 [cod=1002 pos=4,4] [Vr=2,18 pos=8,5]") ||
            m.contains(QLatin1String("pos.8,5]")),
        m == QLatin1String("mod 2[2100200000218 |cod=1002 pos.2,4|vr 2,18 pos.6,7]") ||
            m == QLatin1String("mod2 2100200000218 [cod=1002 pos=2,4] [Vr=2,18 pos=6,7]") || m.isEmpty() ||
            m.contains(QLatin1String("pos.6,7]")),
        m == QLatin1String("mod3 2010001148685 [cod=114868 pos=7,6]"),
        m == QLatin1String("mod4[2023869004956 [cod=023869 pos=2,6][vr 4,95 pos.8,5]"),
        m == QLatin1String("mod5[2123869004956 [cod=123869 pos=2,5][vr 4,95 pos.8,5]"),
    };
    int chosen = 0;
    for (int i = 1; i <= 5; ++i)
        if (matches[i] && allowed(kLayouts[i], screen))
            chosen = i;
    return chosen;
}

bool pareceEtiqueta(const QString &t, EntryScreen screen)
{
    const int minimo = screen == EntryScreen::ItemPanel ? 5 : 7;
    return t.startsWith(QLatin1Char('2')) && !t.contains(QLatin1Char('*')) && t.size() > minimo;
}

QString zeros13(const QString &digitos)
{
    QString d = digitos.trimmed();
    if (d.startsWith(QLatin1Char('+')))
        d.remove(0, 1);
    if (!numeroInteiro(d) || d.startsWith(QLatin1Char('-')))
        throw text::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
    int i = 0;
    while (i < d.size() - 1 && d.at(i) == QLatin1Char('0'))
        ++i;
    return d.mid(i).rightJustified(13, QLatin1Char('0'));
}

EtiquetaLida lerEtiqueta(const QString &t, int layout)
{
    const Layout &l = kLayouts[layout];
    EtiquetaLida e;
    e.codigo13 = zeros13(t.mid(l.codigoInicio - 1, l.codigoTamanho));
    if (l.valorInicio > 0) {
        // Two decimals without a separator on the label.
        const qint64 centavos = text::toInteger(t.mid(l.valorInicio - 1, l.valorTamanho));
        e.valor = text::Money::fromRaw(centavos * 100);
    }
    return e;
}

double quantidadeDoPrefixo(const QString &antes)
{
    QString s = antes;
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return lerDigitadoOuErro(s);
}

bool temLetra(const QString &t)
{
    for (const QChar c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return true;
    return false;
}

PrefixoQuantidade lerPrefixo(const QString &texto, bool codigoInvalidoZero)
{
    PrefixoQuantidade p;
    QString s = texto;
    p.texto = texto;
    p.parteCodigo = texto;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('*')) {
            p.asterisco = true;
            s.replace(QLatin1Char('.'), QLatin1Char(','));
            if (s.startsWith(QLatin1Char(','))) {
                s.prepend(QLatin1Char('0'));
                ++i;
            }
            p.quantidade = lerDigitadoOuErro(s.left(i));
            p.parteCodigo = s.mid(i + 1, 20);
        } else if (c == QLatin1Char('-')) {
            p.parteCodigo = s.mid(i + 1, 20);
        }
    }
    if (codigoInvalidoZero && !numeroInteiro(p.parteCodigo))
        p.parteCodigo = QStringLiteral("0");
    if (!texto.isEmpty() && texto.at(0).isDigit() && !numeroInteiro(p.parteCodigo))
        throw text::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(p.parteCodigo));
    if (p.quantidade > 0)
        p.texto = zeros13(p.parteCodigo);
    return p;
}

} // namespace sale
