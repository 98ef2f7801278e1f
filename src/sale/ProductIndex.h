#pragma once
// An in-memory index of the active products' codes and descriptions for the "containing" description
// search: the descriptions folded as the database compares them (case and accents do not count) and laid
// end to end, so a text is found by one pass over memory instead of a read of every row of PRODUTO.
// The matches come in the statement's order: by description (as the database orders it, trailing blanks
// not counting), equal descriptions by their place in the table.
//
// It is read whole once (carregar), then kept by the searches: atualizar reads the products changed
// (DATAATUALIZACAO) or added (a code in one of the widest ranges no product had, or above them all)
// since, and a page's rows read by key correct it (corrigir, remover) where a product changed without its
// change column or was deleted. A product that comes to match without its change column (a description
// changed, a product reactivated or added inside the codes in use) is found from the next whole read.
// Not thread-safe: one thread at a time (ProductIndexService holds it).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db
{
class Database;
class Row;
} // namespace db

namespace sale
{

// A Windows-1252 byte as the description collation compares it in a "containing" search: a letter's
// upper case without its accent ("é" and "É" as "E"), "ª" as "A", "º" and "°" as "O", "¹", "¼" and "½"
// as "1", "²" as "2", "³" and "¾" as "3"; every other byte as itself.
unsigned char dobrar(unsigned char c);
// A text as that search compares it: its Windows-1252 bytes folded; nothing when a character has no
// Windows-1252 form (the statement answers then).
std::optional<QByteArray> textoDobrado(QStringView texto);

class ProductIndex
{
public:
    // A product as the index keeps it.
    struct Produto {
        int64_t codigo = 0;
        QByteArray descricao; // Windows-1252 bytes as stored
        bool ativo = true;
        int64_t registro = 0; // the row's place in the table
    };

    // Every product of PRODUTO, read in one pass; `parar` (when given) set to true ends the read early
    // (nothing then).
    static std::unique_ptr<ProductIndex> carregar(db::Database &db, const std::atomic<bool> *parar = nullptr);
    // An index of the products given (any order).
    explicit ProductIndex(std::vector<Produto> produtos);

    // Reads the products changed or added since the last read; answers how many were read.
    int atualizar(db::Database &db);
    // Codes of the active products whose folded description contains `dobrado`, matches first..first+count-1
    // in the statement's order.
    std::vector<int64_t> buscar(const QByteArray &dobrado, int first, int count) const;
    // Whether the index holds the product as `descricao`/`desativa` describe it (a row read by key).
    bool confere(int64_t codigo, const QString &descricao, const QString &desativa) const;
    // The product as read now: its entry replaced (an inactive one leaves the index).
    void corrigir(int64_t codigo, const QString &descricao, const QString &desativa);
    // A product no longer in PRODUTO.
    void remover(int64_t codigo);

    // Active products held.
    size_t tamanho() const;
    // Bytes held.
    size_t memoria() const;

    // The columns read (the place in the table from the row's db key) and the change mark of a row.
    static QString colunas();
    static Produto produtoDe(const db::Row &r);
    static bool ativoDe(const QString &desativa);

private:
    struct Novo {
        int64_t codigo;
        int64_t registro;
        QByteArray chave;
        QByteArray dobrado;
    };
    void construir(std::vector<Produto> produtos);
    void compactar();
    void aplicar(Produto p);
    void aplicarLote(std::vector<Produto> lote);
    void anotarMarca(const db::Row &r);
    void definirLacunas(std::vector<int32_t> codigos);
    void estreitarLacunas(int64_t codigo);
    // The entry of a code: in the main arrays (>= 0) or among the new ones (-2 - i); -1: none.
    long long posicao(int64_t codigo) const;
    QByteArray chaveDe(size_t i) const;
    static QByteArray chave(const QByteArray &descricao);
    bool antes(const QByteArray &ca, int64_t ra, const QByteArray &cb, int64_t rb) const;

    // Main arrays, in the statement's order: "\0" + folded description per entry.
    std::string dobrados_;
    std::vector<uint32_t> inicio_; // where each entry's folded text starts; one more at the end
    std::vector<int32_t> codigo_;
    std::vector<int64_t> registro_;
    std::vector<uint8_t> vivo_;
    // The order key (description without its trailing blanks) when it differs from the folded text.
    std::string chaves_;
    std::vector<uint32_t> chave_; // offset into chaves_, or kChaveMesma
    std::vector<std::pair<int32_t, uint32_t>> porCodigo_;
    size_t mortos_ = 0;
    // Entries changed or added since the arrays were built, in the statement's order.
    std::vector<Novo> novos_;
    // The change mark: the latest DATAATUALIZACAO read, and ranges of codes no product had.
    QDateTime marca_;
    std::vector<std::pair<int64_t, int64_t>> lacunas_;
};

} // namespace sale
