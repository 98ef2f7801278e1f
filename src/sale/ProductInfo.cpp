#include "sale/ProductInfo.h"
#include "platform/text/Format.h"
#include "sale/PriceRule.h"
#include "sale/SaleSession.h"
#include <QDir>
#include <QFileInfo>

namespace sale
{

namespace
{

QString dinheiroInfo(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

// The path's components with "\" and "/" alike, empty ones dropped.
QStringList componentesCaminho(const QString &caminho)
{
    QString c = caminho;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString imagemReduzida(const QString &imgEcommerce)
{
    const QString t = imgEcommerce.trimmed();
    const int barra = std::max(t.lastIndexOf(QLatin1Char('\\')), t.lastIndexOf(QLatin1Char('/')));
    const int ponto = t.lastIndexOf(QLatin1Char('.'));
    return (ponto > barra ? t.left(ponto) : t) + QStringLiteral("_Reduz.JPG");
}

std::optional<QString> arquivoImagem(const QString &imgEcommerce, const PastaImagens &pastas)
{
    const QString pasta = pastas.pasta.trimmed();
    if (pasta.isEmpty() || imgEcommerce.trimmed().isEmpty())
        return std::nullopt;
    QStringList partes = componentesCaminho(imgEcommerce.trimmed());
    const QStringList prefixo = componentesCaminho(pastas.prefixoWindows.trimmed());
    if (!prefixo.isEmpty()) {
        // Only paths below the prefix are pictures of this installation.
        if (partes.size() <= prefixo.size())
            return std::nullopt;
        for (int i = 0; i < prefixo.size(); ++i)
            if (partes[i].compare(prefixo[i], Qt::CaseInsensitive) != 0)
                return std::nullopt;
        partes = partes.mid(prefixo.size());
    } else if (!partes.isEmpty() && partes.front().endsWith(QLatin1Char(':'))) {
        partes.removeFirst(); // a drive letter names no folder here
    }
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    if (raiz.isEmpty())
        return std::nullopt;
    QString atual = raiz;
    for (const QString &parte : partes) {
        if (parte == QLatin1String(".") || parte == QLatin1String(".."))
            return std::nullopt;
        // The ERP's paths were written on a file system where case does not count.
        const QStringList nomes = QDir(atual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString achado;
        for (const QString &n : nomes)
            if (n == parte) {
                achado = n;
                break;
            } else if (achado.isEmpty() && n.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = n;
            }
        if (achado.isEmpty())
            return std::nullopt;
        atual += QLatin1Char('/') + achado;
    }
    // A link may lead anywhere: what is read must still be inside the folder.
    const QFileInfo fi(atual);
    const QString real = fi.canonicalFilePath();
    if (!fi.isFile() || real.isEmpty() || !real.startsWith(raiz + QLatin1Char('/')))
        return std::nullopt;
    return real;
}

InfoProduto Mostrar_PAvista(db::Database &db, SaleSession &s, PriceRule &regra, const ProductRow &p,
                            const QString &codCliente, const QString &usarIndiceFinanceiro, bool cab,
                            const PastaImagens &pastas, bool comSimilares)
{
    InfoProduto i;
    if (!cab && !p.imgEcommerce.trimmed().isEmpty()) {
        s.vArquivoImagem = p.imgEcommerce.trimmed();
        if (auto f = arquivoImagem(s.vArquivoImagem, pastas)) {
            i.imagem = *f;
            i.imagemReduzida = arquivoImagem(imagemReduzida(s.vArquivoImagem), pastas).value_or(QString());
        }
    }
    const text::Money vista = p.precoAVista();
    const bool indice = !cab && usarIndiceFinanceiro.trimmed() == QLatin1String("SIM");
    i.pvPrazo = dinheiroInfo(indice ? p.pvenda30Dias : p.pvenda);
    i.desconto = dinheiroInfo(p.descMaxPermitido);
    i.pvVista = dinheiroInfo(vista);
    i.precoPrazo = dinheiroInfo(p.pvenda);
    i.indiceDesconto = dinheiroInfo(p.descMaxPermitido);
    i.precoVista = dinheiroInfo(vista);
    if (comSimilares)
        i.similares = BuscarSimilar(db, p.codigo);
    s.vDescGrupoCliente = regra.BuscarDescontocliente(codCliente, QString::number(p.codigo));
    if (s.vDescGrupoCliente > text::Money())
        i.descontoGrupo = text::formatFloat(u"####0", s.vDescGrupoCliente);
    return i;
}

} // namespace sale
