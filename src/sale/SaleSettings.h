#pragma once
// What the price rule and the product resolution read from the settings: CONFTELA switches, the company's
// transfer-at-cost columns and scale-label layout, and the terminal's sale type and screen model. The
// callers load it once per entry (one statement for all switches); tests build it by hand.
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
};

} // namespace sale
