#pragma once
// The main window of ZUK: the one window that lives for the whole run. It owns its controls (named as the
// system names them, also as object names) and hands its behaviour to small classes per concern.
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;

namespace ui
{
class DateEdit;
class StringGrid;
} // namespace ui

namespace app
{

class ItemEntryBinding;
class KeyCommands;
class ParcelasBinding;
class CheckoutBinding;
class FechamentoBinding;
class ProdutoPopup;
class ClienteBinding;
class PesqProdPDV;
class PesqProdTab;

class PasswordPanel;
class StartupSequence;
class TSConfigTab;
class TSZukAbertoTab;
class TSComandaTab;

class TFormPrincipal : public QWidget
{
    Q_OBJECT
public:
    // Design size of the client area; the "PDV" model scales it to the screen.
    static constexpr int DesignWidth = 1029;
    static constexpr int DesignHeight = 676;
    // Header and footer panels; the tab set takes the height between them.
    static constexpr int HeaderHeight = 56;
    static constexpr int FooterHeight = 44;

    // FormCreate: controls, standard dialog texts, scaling in the "PDV" model, the clock.
    explicit TFormPrincipal(QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    // The start-up sequence; runs once, at the first show (tests may call it directly instead).
    void FormShow();
    bool startupRan() const { return startupRan_; }
    // True when the start-up found no database: the program ends without a message loop.
    bool startupAborted() const { return startupAborted_; }

    // --- services the other parts call
    QString Posicionar_Tela_Principal(const QString &modelo = {});
    void Limpar_Variaveis();
    bool limpar_Telas_Posicionar();
    void Status(const QString &Texto);
    static QString TiraPonto(const QString &text);
    void tbSetCapsLock(bool on);
    void Timer1Timer();
    void AbrirConfiguracao();
    void InconsistenciaBanco();
    void Sincronizar_Data_Hora();
    // After a reprint: the generators of the sale's tables brought up to their tables' highest keys (and
    // MOV_NUMERO_GEN to the sale's number unless it continues a reopened document). Forward only: a
    // generator ahead of its table stays where it is. A failed setting goes to the central handler and the
    // routine goes on; a failed read ends it.
    void SETAR_GENERATOR_();

    // "ZUK - ZUK - v x.y.z.w    F: code-name"
    QString operatorCaption() const;
    void setOperatorCaption();

    // Tab helpers: a page of PageControl shown or hidden as a tab.
    void setTabShown(QWidget *page, bool shown);
    bool isTabShown(QWidget *page) const;

    // Hooks that later parts fill: the item grid set-up (0 or 1) and the receipt printer set-up.
    std::function<void(int)> MontarGrid;
    std::function<void()> Configurar_IMPNF_CREATE;
    // The controls and handlers of the configuration tab TSConfig (fills Configurar_IMPNF_CREATE).
    TSConfigTab *Config = nullptr;
    // The open-documents tab TSZukAberto (search, reopen, cancel).
    TSZukAbertoTab *ZukAberto = nullptr;
    // The order-ticket tab TSComanda.
    TSComandaTab *Comanda = nullptr;

    // Item grid and item panel of the "PEDIDO" model (a child object).
    ItemEntryBinding *itens = nullptr;
    KeyCommands *teclas = nullptr; // the keyboard command map (FormKeyDown)
    // The instalment and cheque tabs.
    ParcelasBinding *parcelas = nullptr;
    // Checkout of the "PDV" model (a child object).
    CheckoutBinding *caixa = nullptr;
    // The closing tab and "Avançar" (a child object).
    FechamentoBinding *fecha = nullptr;
    // The product list pop-up of item entry and the customer fields (child objects).
    ProdutoPopup *produtoPopup = nullptr;
    ClienteBinding *clientes = nullptr;
    PesqProdPDV *pesqProdPDV = nullptr; // the checkout search tab
    PesqProdTab *pesqProd = nullptr;    // the product search tab

    // Fields of the window class (texts, empty at creation).
    QString COLUNA_DESCONTO;
    QString CODIGO_CLIENTE;
    int vColuna = 0;

    // --- header
    QFrame *FrPrincipal = nullptr;
    QLabel *LabelNomeEmpresa = nullptr;
    QLabel *LabelUltZuk = nullptr;
    QLabel *LabelDataAtual = nullptr;
    ui::DateEdit *MKData = nullptr;
    QLabel *Label109 = nullptr; // clock
    QLabel *Label98 = nullptr;  // sale type
    QLabel *LBCliente = nullptr;
    QLineEdit *EDCodcli = nullptr;
    QLineEdit *EDCLIENTE = nullptr;
    QFrame *PanelLiberacao = nullptr;

    // --- tabs
    QTabWidget *PageControl = nullptr;
    QWidget *TabSheetItens = nullptr;
    QWidget *TabSheetFecha = nullptr;
    QWidget *TabSheetContaRec = nullptr;
    QWidget *TabSheetPesqProd = nullptr;
    QWidget *TSZukAberto = nullptr;
    QWidget *TSCheque = nullptr;
    QWidget *TSLucratic = nullptr;
    QWidget *TSConfig = nullptr;
    QWidget *TSIMPMEMO = nullptr;
    QWidget *TSComanda = nullptr;
    QWidget *TSPDV = nullptr;
    QWidget *TSPesqProdPDV = nullptr;

    // "Produtos": item grid, item panel, details, totals and key captions
    QFrame *Panel19 = nullptr;
    ui::StringGrid *StringGridItem = nullptr;
    QLabel *LabelTitDesconto = nullptr;
    QLabel *Label104 = nullptr; // serial-number column title
    QFrame *PanelItens = nullptr;
    QFrame *Panel17 = nullptr;
    QFrame *PanelDetalhes = nullptr;
    QLabel *Label154 = nullptr;
    QLabel *DBText26 = nullptr;
    QLabel *Label144 = nullptr;
    QLabel *DBText25 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *DBTextClass = nullptr;
    QLabel *Label158 = nullptr;
    QLabel *DBText27 = nullptr;
    QLabel *Label4 = nullptr;
    QTableView *DBGrid6 = nullptr;
    QLabel *Label15 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QGroupBox *GroupBoxGeral = nullptr;
    QLabel *LabelTotalGeral = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LabelTotalVista = nullptr;
    QLabel *LabelNItens = nullptr;
    QLabel *LabelItens = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QFrame *Panel11 = nullptr;
    QLabel *LabelUsarIndice = nullptr;
    QComboBox *ComboBoxUsarIndice = nullptr;
    QGroupBox *GroupBoxAtalhos = nullptr;
    QLabel *Label21 = nullptr; // F2
    QLabel *Label23 = nullptr; // F3
    QLabel *Label25 = nullptr; // F4
    QLabel *Label97 = nullptr; // F5
    QLabel *Label27 = nullptr; // F7
    QLabel *Label24 = nullptr; // F9
    QLabel *Label29 = nullptr; // F11

    // "Fechamento"
    QLabel *Panel8 = nullptr;
    QLineEdit *EditOperacao = nullptr;
    QLineEdit *EDCodCliente = nullptr;
    QLineEdit *EditCliNome = nullptr;
    QLineEdit *EditCliCpf = nullptr;
    QLineEdit *EditAcresDescPorcent = nullptr;
    QLineEdit *EditAcrescDescValor = nullptr;
    QLabel *LBCupomDesc = nullptr;
    QLineEdit *EDCupomDesc = nullptr;
    QLabel *Label152 = nullptr;
    QLineEdit *EDOP = nullptr;
    QLabel *Label145 = nullptr;
    QLineEdit *EDQtdePgto = nullptr;
    QLabel *Label153 = nullptr;
    QLabel *LBTotalPrazo = nullptr;
    QLineEdit *EditCodVendedor = nullptr;
    QLineEdit *EditNomeVendedor = nullptr;
    QLabel *Label44 = nullptr;
    QLineEdit *EditSenhaVendedor = nullptr;
    QLabel *LabelCaixa = nullptr;
    QLineEdit *EditCodCaixa = nullptr;
    QLineEdit *EditNomeCaixa = nullptr;
    QLabel *Label156 = nullptr;
    QLineEdit *EDSenhaCaixa = nullptr;
    QLabel *LabelComissao = nullptr;
    QLineEdit *EditComissao = nullptr;
    QLabel *LabelPorcent = nullptr;
    QLabel *Label168 = nullptr;
    QLineEdit *EDCodProfiss = nullptr;
    QLineEdit *EDNomeProfiss = nullptr;
    QLabel *Label50 = nullptr;
    QLineEdit *EditNLote = nullptr;
    QLineEdit *EDSenhaLote = nullptr;
    QLineEdit *EditEntregar = nullptr;
    QLineEdit *EditEntrada = nullptr;
    QLineEdit *EditObs1 = nullptr;
    QLineEdit *EditObs2 = nullptr;
    QLabel *LabelGeralVlrPagar_NetBook = nullptr;

    // "Contas à receber", "Controle Cheque"
    ui::StringGrid *StringGridContaRec = nullptr;
    ui::StringGrid *StringGridCheque = nullptr;

    // "Caixa" (checkout of the "PDV" model)
    ui::StringGrid *SGCAB = nullptr;
    ui::StringGrid *SG_PDV = nullptr;
    QLineEdit *EDCodBarra = nullptr;
    QLabel *LBUsuario = nullptr;
    QLabel *lbNCaixa = nullptr;

    // --- footer
    QFrame *PanelFecha = nullptr;
    QLabel *LabelGeralVlrTotal = nullptr;
    QLabel *LabelGeralAcresDesc = nullptr;
    QLabel *LabelGeralVlrPagar = nullptr;

    // --- floating panels
    QFrame *PanelCalcPorcentagem = nullptr;
    QTableView *DBGridCliente = nullptr;
    QFrame *PanelSenha = nullptr;
    QLineEdit *EditSenhaEntrada = nullptr;
    QLabel *LBMSN_Senha = nullptr;
    QFrame *PanelPesquisa = nullptr;
    QFrame *PUnidadeFranciona = nullptr;

    QTimer *Timer1 = nullptr;
    // Handlers of the password panel (login, supervisor, re-entry).
    PasswordPanel *Senha = nullptr;

    // Design place of the password panel (the "PEDIDO" model moves it).
    static constexpr int PanelSenhaDesignLeft = 400;
    static constexpr int PanelSenhaDesignTop = 220;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildHeader();
    void buildFooter();
    void buildTabs();
    void buildItensTab();
    void buildFechaTab();
    void buildPdvTab();
    void buildFloatingPanels();

    bool startupRan_ = false;
    bool startupAborted_ = false;
    friend class StartupSequence;
};

} // namespace app
