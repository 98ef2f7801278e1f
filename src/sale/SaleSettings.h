#pragma once
// What the price rule and the product resolution read from the settings: CONFTELA switches, the company's
// transfer-at-cost columns and scale-label layout, and the terminal's sale type and screen model. The
// screens read the database part once per sale (SaleSettingsCache); tests build it by hand.
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace db
{
class Database;
}

namespace sale
{

// CONFTELA rows by SIGLA. A missing row is not the same as any value: each rule says what it means.
class SaleSwitches
{
public:
    std::optional<QString> value(const QString &sigla) const;
    // True when the switch has a row whose STATUS is exactly `status` (case counts).
    bool is(const QString &sigla, const QString &status) const;
    bool isSim(const QString &sigla) const { return is(sigla, QStringLiteral("SIM")); }
    bool isNao(const QString &sigla) const { return is(sigla, QStringLiteral("NAO")); }
    // Test and caller set-up: a row with this value, or no row.
    void set(const QString &sigla, const QString &status) { rows_.insert(sigla, status); }
    void remove(const QString &sigla) { rows_.remove(sigla); }

    // Every CONFTELA row (the table holds a few dozen switches).
    static SaleSwitches load(db::Database &db);

private:
    QHash<QString, QString> rows_;
};

struct SaleSettings {
    SaleSwitches switches;
    QString transPCusto;     // EMPRESA.ZUK_TRANS_PCUSTO
    QString transPCustoTipo; // EMPRESA.ZUK_TRANS_PCUSTO_TIPO
    QString modeloEtiqueta;  // vModeloEtiqueta (EMPRESA.MODELO_ESTIQ_BALANCA)
    QString modeloZuk;       // vModeloZuk: "PEDIDO" or "PDV"
    QString tipoVenda;       // vTipoVenda
    QDate hoje;              // the day promotions are judged by; invalid = the program clock's today

    QDate today() const;

    // Switches and company columns from the database, sale type, screen model and label layout from the
    // terminal context.
    static SaleSettings load(db::Database &db);
    // The two halves of load(): the database's switches and company columns, and the terminal's values.
    void lerBanco(db::Database &db);
    void lerTerminal();
};

// The switches and company settings change seldom (the back office edits them): the sale screens read them
// once per sale. A new sale (SaleSession::Limpar_Variaveis) or a change saved by this terminal calls this,
// and every screen reads them again at its next entry.
void configuracaoAlterada();

// A screen's settings between its entries: the database part is read again only after
// configuracaoAlterada() or on another attachment; the terminal's sale type, model and label layout are
// taken fresh at every entry (they change within a sale). The day promotions are judged by stays.
class SaleSettingsCache
{
public:
    void atualizar(SaleSettings &settings, db::Database &db);
    void invalidar() { db_ = nullptr; }

private:
    const db::Database *db_ = nullptr;
    quint64 geracao_ = 0;
};

} // namespace sale
