#include "sale/ProductIndex.h"
#include "platform/db/Database.h"
#include "platform/ini/Windows1252.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_set>

namespace sale
{

namespace
{

constexpr uint32_t kChaveMesma = 0xFFFFFFFFu;
// Changes kept beside the main arrays before they are merged into them.
constexpr size_t kMaxNovosIndice = 8192;
// Changes read at once that are merged in one pass instead of one by one.
constexpr size_t kLotePequeno = 256;
// Ranges of unused codes watched for new products (besides every code above the highest).
constexpr size_t kLacunas = 4;

std::array<unsigned char, 256> tabelaDobra()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : (unsigned char)c;
    // The classes of the Windows-1252 characters the collation compares as one (the letters' upper case,
    // ordinals and superscripts, fractions by their first digit).
    const std::pair<const char *, char> classes[] = {
        {"\xAA\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xE0\xE1\xE2\xE3\xE4\xE5\xE6", 'A'},
        {"\xC7\xE7", 'C'},
        {"\xD0\xF0", 'D'},
        {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'E'},
        {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'I'},
        {"\xD1\xF1", 'N'},
        {"\xB0\xBA\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", 'O'},
        {"\xDF", 'S'},
        {"\xDE\xFE", 'T'},
        {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'U'},
        {"\xDD\xFD\xFF", 'Y'},
        {"\xB9\xBC\xBD", '1'},
        {"\xB2", '2'},
        {"\xB3\xBE", '3'},
    };
    for (const auto &[membros, classe] : classes)
        for (const char *m = membros; *m; ++m)
            t[(unsigned char)*m] = (unsigned char)classe;
    return t;
}

const std::array<unsigned char, 256> &dobraIndice()
{
    static const std::array<unsigned char, 256> t = tabelaDobra();
    return t;
}

QByteArray dobrarBytesIndice(const QByteArray &b)
{
    QByteArray out(b.size(), Qt::Uninitialized);
    const auto &t = dobraIndice();
    for (qsizetype i = 0; i < b.size(); ++i)
        out[i] = char(t[(unsigned char)b[i]]);
    return out;
}

std::string_view semBrancosIndice(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view vistaIndice(const QByteArray &b)
{
    return {b.constData(), size_t(b.size())};
}

// Byte order, as the database orders a Windows-1252 column.
bool menorIndice(std::string_view a, std::string_view b)
{
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return c != 0 ? c < 0 : a.size() < b.size();
}

// The row's place in the table: the record number its db key carries (bytes 5 to 8, lowest first).
const QString kRegistroIndice = QStringLiteral(
    "ASCII_VAL(SUBSTRING(RDB$DB_KEY FROM 5 FOR 1)) + 256 * ASCII_VAL(SUBSTRING(RDB$DB_KEY FROM 6 FOR 1)) + "
    "65536 * ASCII_VAL(SUBSTRING(RDB$DB_KEY FROM 7 FOR 1)) + "
    "16777216 * CAST(ASCII_VAL(SUBSTRING(RDB$DB_KEY FROM 8 FOR 1)) AS BIGINT)");

} // namespace

unsigned char dobrar(unsigned char c)
{
    return dobraIndice()[c];
}

std::optional<QByteArray> textoDobrado(QStringView texto)
{
    const auto b = ini::encodeWindows1252(texto);
    if (!b || b->contains('\0'))
        return std::nullopt;
    return dobrarBytesIndice(*b);
}

QString ProductIndex::colunas()
{
    return QStringLiteral("CODIGO, DESCRICAO, DESATIVA, DATAATUALIZACAO, %1 as REGISTRO").arg(kRegistroIndice);
}

bool ProductIndex::ativoDe(const QString &desativa)
{
    // As "DESATIVA <> 'SIM'" compares: trailing blanks do not count.
    QStringView d(desativa);
    while (d.endsWith(QLatin1Char(' ')))
        d.chop(1);
    return d != QLatin1String("SIM");
}

ProductIndex::Produto ProductIndex::produtoDe(const db::Row &r)
{
    Produto p;
    p.codigo = r.int64(QStringLiteral("CODIGO"));
    p.ativo = !r.isNull(QStringLiteral("DESCRICAO")) && ativoDe(r.text(QStringLiteral("DESATIVA")));
    p.descricao = ini::encodeWindows1252(r.text(QStringLiteral("DESCRICAO"))).value_or(QByteArray());
    p.registro = r.int64(QStringLiteral("REGISTRO"));
    return p;
}

void ProductIndex::anotarMarca(const db::Row &r)
{
    const QDateTime d = r.timestamp(QStringLiteral("DATAATUALIZACAO"));
    if (d.isValid() && (!marca_.isValid() || d > marca_))
        marca_ = d;
}

void ProductIndex::definirLacunas(std::vector<int32_t> codigos)
{
    // The widest ranges of codes no product has, and every code above the highest: where a new product's
    // code falls, whatever the change column says.
    std::sort(codigos.begin(), codigos.end());
    lacunas_.clear();
    const int64_t topo = std::numeric_limits<int32_t>::max();
    if (codigos.empty()) {
        lacunas_.push_back({std::numeric_limits<int32_t>::min(), topo});
        return;
    }
    std::vector<std::pair<int64_t, int64_t>> todas;
    for (size_t i = 1; i < codigos.size(); ++i)
        if (int64_t(codigos[i]) - codigos[i - 1] > 1)
            todas.push_back({int64_t(codigos[i - 1]) + 1, int64_t(codigos[i]) - 1});
    const size_t n = std::min(todas.size(), kLacunas);
    std::partial_sort(todas.begin(), todas.begin() + ptrdiff_t(n), todas.end(),
                      [](const auto &a, const auto &b) { return a.second - a.first > b.second - b.first; });
    lacunas_.assign(todas.begin(), todas.begin() + ptrdiff_t(n));
    if (codigos.back() < topo)
        lacunas_.push_back({int64_t(codigos.back()) + 1, topo});
}

void ProductIndex::estreitarLacunas(int64_t codigo)
{
    // Codes are given in ascending order: the range goes on above the newest.
    for (auto &l : lacunas_)
        if (codigo >= l.first && codigo <= l.second)
            l.first = codigo + 1;
    std::erase_if(lacunas_, [](const auto &l) { return l.first > l.second; });
}

std::unique_ptr<ProductIndex> ProductIndex::carregar(db::Database &db, const std::atomic<bool> *parar)
{
    std::vector<Produto> produtos;
    auto cur = db.lookup(QStringLiteral("select %1 from PRODUTO").arg(colunas()));
    size_t lidos = 0;
    ProductIndex marcas({}); // the change mark of every row read, inactive ones too
    std::vector<int32_t> codigos;
    while (cur.next()) {
        if (parar && (++lidos & 4095) == 0 && parar->load())
            return nullptr;
        marcas.anotarMarca(cur.row());
        Produto p = produtoDe(cur.row());
        codigos.push_back(int32_t(p.codigo));
        if (p.ativo)
            produtos.push_back(std::move(p));
    }
    auto indice = std::make_unique<ProductIndex>(std::move(produtos));
    indice->marca_ = marcas.marca_;
    indice->definirLacunas(std::move(codigos));
    return indice;
}

ProductIndex::ProductIndex(std::vector<Produto> produtos)
{
    std::erase_if(produtos, [](const Produto &p) { return !p.ativo; });
    std::vector<std::string_view> chaves;
    chaves.reserve(produtos.size());
    for (const Produto &p : produtos)
        chaves.push_back(semBrancosIndice(vistaIndice(p.descricao)));
    std::vector<size_t> ordem(produtos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        if (chaves[a] != chaves[b])
            return menorIndice(chaves[a], chaves[b]);
        return produtos[a].registro < produtos[b].registro;
    });
    std::vector<Produto> ordenados;
    ordenados.reserve(produtos.size());
    for (size_t i : ordem)
        ordenados.push_back(std::move(produtos[i]));
    std::vector<int32_t> codigos;
    for (const Produto &p : ordenados)
        codigos.push_back(int32_t(p.codigo));
    construir(std::move(ordenados));
    definirLacunas(std::move(codigos));
}

void ProductIndex::construir(std::vector<Produto> produtos)
{
    dobrados_.clear();
    chaves_.clear();
    novos_.clear();
    mortos_ = 0;
    const size_t n = produtos.size();
    inicio_.assign(n + 1, 0);
    codigo_.assign(n, 0);
    registro_.assign(n, 0);
    vivo_.assign(n, 1);
    chave_.assign(n, kChaveMesma);
    porCodigo_.clear();
    porCodigo_.reserve(n);
    size_t total = 0;
    for (const Produto &p : produtos)
        total += size_t(p.descricao.size()) + 1;
    dobrados_.reserve(total);
    const auto &t = dobraIndice();
    for (size_t i = 0; i < n; ++i) {
        const Produto &p = produtos[i];
        dobrados_.push_back('\0');
        inicio_[i] = uint32_t(dobrados_.size());
        bool mesma = true;
        for (char c : p.descricao) {
            const char d = char(t[(unsigned char)c]);
            mesma = mesma && d == c;
            dobrados_.push_back(d);
        }
        if (!mesma) {
            chave_[i] = uint32_t(chaves_.size());
            const std::string_view k = semBrancosIndice(vistaIndice(p.descricao));
            chaves_.append(k);
            chaves_.push_back('\0');
        }
        codigo_[i] = int32_t(p.codigo);
        registro_[i] = p.registro;
        porCodigo_.emplace_back(int32_t(p.codigo), uint32_t(i));
    }
    inicio_[n] = uint32_t(dobrados_.size() + 1);
    std::sort(porCodigo_.begin(), porCodigo_.end());
    dobrados_.shrink_to_fit();
    chaves_.shrink_to_fit();
}

QByteArray ProductIndex::chaveDe(size_t i) const
{
    if (chave_[i] != kChaveMesma)
        return QByteArray(chaves_.c_str() + chave_[i]);
    const std::string_view d(dobrados_.data() + inicio_[i], inicio_[i + 1] - 1 - inicio_[i]);
    const std::string_view k = semBrancosIndice(d);
    return QByteArray(k.data(), qsizetype(k.size()));
}

QByteArray ProductIndex::chave(const QByteArray &descricao)
{
    const std::string_view k = semBrancosIndice(vistaIndice(descricao));
    return QByteArray(k.data(), qsizetype(k.size()));
}

bool ProductIndex::antes(const QByteArray &ca, int64_t ra, const QByteArray &cb, int64_t rb) const
{
    if (ca != cb)
        return menorIndice(vistaIndice(ca), vistaIndice(cb));
    return ra < rb;
}

long long ProductIndex::posicao(int64_t codigo) const
{
    for (size_t i = 0; i < novos_.size(); ++i)
        if (novos_[i].codigo == codigo)
            return -2 - (long long)i;
    const auto it =
        std::lower_bound(porCodigo_.begin(), porCodigo_.end(), std::make_pair(int32_t(codigo), uint32_t(0)));
    if (it != porCodigo_.end() && it->first == codigo && vivo_[it->second])
        return it->second;
    return -1;
}

void ProductIndex::aplicar(Produto p)
{
    remover(p.codigo);
    if (!p.ativo)
        return;
    Novo n{p.codigo, p.registro, chave(p.descricao), dobrarBytesIndice(p.descricao)};
    const auto onde = std::upper_bound(novos_.begin(), novos_.end(), n, [this](const Novo &a, const Novo &b) {
        return antes(a.chave, a.registro, b.chave, b.registro);
    });
    novos_.insert(onde, std::move(n));
    if (novos_.size() + mortos_ > kMaxNovosIndice)
        compactar();
}

void ProductIndex::remover(int64_t codigo)
{
    const long long pos = posicao(codigo);
    if (pos <= -2) {
        novos_.erase(novos_.begin() + (-2 - pos));
    } else if (pos >= 0) {
        vivo_[size_t(pos)] = 0;
        ++mortos_;
    }
}

void ProductIndex::compactar()
{
    // The live entries and the new ones, merged in order.
    std::vector<Produto> todos;
    todos.reserve(codigo_.size() - mortos_ + novos_.size());
    size_t j = 0;
    auto novo = [&](const Novo &n) {
        // The stored description comes back from its order key and the blanks the folded text has after it.
        QByteArray d = n.chave;
        d.append(QByteArray(n.dobrado.size() - n.chave.size(), ' '));
        todos.push_back({n.codigo, d, true, n.registro});
    };
    for (size_t i = 0; i < codigo_.size(); ++i) {
        if (!vivo_[i])
            continue;
        const QByteArray k = chaveDe(i);
        while (j < novos_.size() && antes(novos_[j].chave, novos_[j].registro, k, registro_[i]))
            novo(novos_[j++]);
        QByteArray d = k;
        d.append(QByteArray(qsizetype(inicio_[i + 1] - 1 - inicio_[i]) - k.size(), ' '));
        todos.push_back({codigo_[i], d, true, registro_[i]});
    }
    while (j < novos_.size())
        novo(novos_[j++]);
    construir(std::move(todos));
}

int ProductIndex::atualizar(db::Database &db)
{
    const QDateTime marca = marca_.isValid() ? marca_ : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QString onde = QStringLiteral("DATAATUALIZACAO > :MARCA");
    db::Params params = {db::Param("MARCA", db::Value(marca))};
    for (size_t i = 0; i < lacunas_.size(); ++i) {
        onde += QStringLiteral(" or CODIGO between :DE%1 and :ATE%1").arg(i);
        params.push_back(db::Param(QStringLiteral("DE%1").arg(i), db::Value(int32_t(lacunas_[i].first))));
        params.push_back(db::Param(QStringLiteral("ATE%1").arg(i), db::Value(int32_t(lacunas_[i].second))));
    }
    // No order asked: an order by the key could walk its whole index instead of reading the ranges.
    auto cur = db.lookup(QStringLiteral("select %1 from PRODUTO where %2").arg(colunas(), onde), params);
    std::vector<Produto> lote;
    while (cur.next()) {
        anotarMarca(cur.row());
        lote.push_back(produtoDe(cur.row()));
    }
    std::sort(lote.begin(), lote.end(), [](const Produto &a, const Produto &b) { return a.codigo < b.codigo; });
    for (const Produto &p : lote)
        estreitarLacunas(p.codigo);
    const int lidos = int(lote.size());
    aplicarLote(std::move(lote));
    return lidos;
}

void ProductIndex::aplicarLote(std::vector<Produto> lote)
{
    if (lote.size() < kLotePequeno) {
        for (Produto &p : lote)
            aplicar(std::move(p));
        return;
    }
    // Many at once (a back office that touched many products): out of the arrays, then merged in.
    std::unordered_set<int64_t> codigos;
    for (const Produto &p : lote) {
        codigos.insert(p.codigo);
        const auto it =
            std::lower_bound(porCodigo_.begin(), porCodigo_.end(), std::make_pair(int32_t(p.codigo), uint32_t(0)));
        if (it != porCodigo_.end() && it->first == p.codigo && vivo_[it->second]) {
            vivo_[it->second] = 0;
            ++mortos_;
        }
    }
    std::erase_if(novos_, [&](const Novo &n) { return codigos.count(n.codigo) > 0; });
    for (const Produto &p : lote)
        if (p.ativo)
            novos_.push_back({p.codigo, p.registro, chave(p.descricao), dobrarBytesIndice(p.descricao)});
    std::sort(novos_.begin(), novos_.end(),
              [this](const Novo &a, const Novo &b) { return antes(a.chave, a.registro, b.chave, b.registro); });
    compactar();
}

std::vector<int64_t> ProductIndex::buscar(const QByteArray &dobrado, int first, int count) const
{
    std::vector<int64_t> out;
    if (dobrado.isEmpty() || count <= 0 || first < 0)
        return out;
    const size_t precisa = size_t(first) + size_t(count);
    // The main arrays' matches, in order, as far as the page needs them.
    std::vector<size_t> principais;
    const char *base = dobrados_.data();
    const size_t tam = dobrados_.size();
    size_t pos = 0;
    while (principais.size() < precisa && pos < tam) {
        const void *achado = memmem(base + pos, tam - pos, dobrado.constData(), size_t(dobrado.size()));
        if (!achado)
            break;
        const size_t p = size_t(static_cast<const char *>(achado) - base);
        const size_t i = size_t(std::upper_bound(inicio_.begin(), inicio_.end(), uint32_t(p)) - inicio_.begin()) - 1;
        if (vivo_[i])
            principais.push_back(i);
        pos = inicio_[i + 1] - 1; // the next entry
    }
    // Merged with the changed ones.
    std::vector<const Novo *> extras;
    for (const Novo &n : novos_)
        if (n.dobrado.contains(dobrado))
            extras.push_back(&n);
    size_t a = 0, b = 0;
    std::vector<int64_t> todos;
    while (todos.size() < precisa && (a < principais.size() || b < extras.size())) {
        bool doNovo = b < extras.size();
        if (doNovo && a < principais.size()) {
            const size_t i = principais[a];
            doNovo = antes(extras[b]->chave, extras[b]->registro, chaveDe(i), registro_[i]);
        }
        todos.push_back(doNovo ? extras[b++]->codigo : codigo_[principais[a++]]);
    }
    if (todos.size() > size_t(first))
        out.assign(todos.begin() + first, todos.end());
    return out;
}

bool ProductIndex::confere(int64_t codigo, const QString &descricao, const QString &desativa) const
{
    const long long pos = posicao(codigo);
    if (!ativoDe(desativa))
        return pos == -1;
    if (pos == -1)
        return false;
    const QByteArray k = chave(ini::encodeWindows1252(descricao).value_or(QByteArray()));
    return pos <= -2 ? novos_[size_t(-2 - pos)].chave == k : chaveDe(size_t(pos)) == k;
}

void ProductIndex::corrigir(int64_t codigo, const QString &descricao, const QString &desativa)
{
    const long long pos = posicao(codigo);
    int64_t registro = std::numeric_limits<int64_t>::max();
    if (pos <= -2)
        registro = novos_[size_t(-2 - pos)].registro;
    else if (pos >= 0)
        registro = registro_[size_t(pos)];
    aplicar({codigo, ini::encodeWindows1252(descricao).value_or(QByteArray()), ativoDe(desativa), registro});
}

size_t ProductIndex::tamanho() const
{
    return codigo_.size() - mortos_ + novos_.size();
}

size_t ProductIndex::memoria() const
{
    size_t m = dobrados_.capacity() + chaves_.capacity() + inicio_.capacity() * sizeof(uint32_t) +
               codigo_.capacity() * sizeof(int32_t) + registro_.capacity() * sizeof(int64_t) + vivo_.capacity() +
               chave_.capacity() * sizeof(uint32_t) + porCodigo_.capacity() * sizeof(porCodigo_[0]) +
               novos_.capacity() * sizeof(Novo);
    for (const Novo &n : novos_)
        m += size_t(n.chave.capacity() + n.dobrado.capacity());
    return m;
}

} // namespace sale
