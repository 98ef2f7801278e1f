#pragma once
// The main window's key dispatch (FormKeyDown): every key of the window is seen here before the focused
// control (key preview), turned into commands by the map (KeyMap.h) and run. The windows that live in
// their own bindings (register, weighing, search, open documents, tickets, customer situation, loyalty
// card, closing) are reached through hooks the window fills; a hook not filled says so in the status line.
#include "app/KeyMap.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace app
{

class TFormPrincipal;

class KeyCommands : public QObject
{
    Q_OBJECT
public:
    struct Ganchos {
        std::function<void()> faltas;                  // the missing-items register, modal
        std::function<void()> buscarPeso;              // Buscar_Peso
        std::function<void()> situacaoCliente;         // the customer situation window, modal
        std::function<void()> pesquisaPDV;             // the checkout product search tab
        std::function<void()> cartaoFidelidade;        // the loyalty card dialog, modal
        std::function<void()> zukAberto;               // the open-documents tab and its search
        std::function<void(int item)> removerLinhaPDV; // DeletaLinhaPDV and the totals
        std::function<void()> pesagemGrade;            // weighing into the item grid
        std::function<void()> pesquisaProduto;         // the product search tab
        std::function<void()> comandas;                // the order tickets
        std::function<void()> fecharComCliente;        // the checkout's closing with a customer
        std::function<void()> avancar;                 // the closing tab's "Avançar"
        // External programs (tests record them): the stock-adjustment program with the database name, the
        // calculator. Empty: the configured programs.
        std::function<QString(const QStringList &args)> ajusteEstoque; // returns an error text, empty when started
        std::function<QString()> calculadora;
    };

    // Installs itself as the application's key preview for the window; owned by the window.
    explicit KeyCommands(TFormPrincipal &F);

    Ganchos ganchos;

    // FormKeyDown: the commands of the key, run. True when the key was consumed.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods);
    EstadoTeclado estado() const;
    // Runs one command; false when the rest of the key handling stops (silent abort).
    bool executar(Comando c);

    // Show handlers of the items tab and the product search tab (screen markers).
    void TabSheetItensShow();
    void TabSheetPesqProdShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void esc();
    void menu();
    void gavetaMemo();
    void calculadora();
    void senhaCusto();
    void ajusteEstoque();
    void removerLinhaPDV();
    void cancelarVendaPDV();
    bool sair();
    void numeroSerie();
    void reimprimir();
    void consumidorFinal();
    void tipoVenda();
    void gancho(const std::function<void()> &f, const QString &oQue);
    // The supervisor's line-removal password (PWSUPER.ExcluirNota) asked and compared; nullopt when the
    // dialog was cancelled or the password did not match (the operator was told).
    std::optional<QString> senhaExclusao();

    TFormPrincipal &F;
};

// The Virtual-key code of a Qt key (Esc 27, F1..F12 112..123, letters by their upper-case code, keypad 7
// 103 when `keypad`); 0 for keys the map does not use.
int codigoTecla(int qtKey, bool keypad);

} // namespace app
