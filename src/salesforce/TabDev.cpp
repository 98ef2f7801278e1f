#include "salesforce/TabDev.h"

#include "platform/db/Database.h"
#include "salesforce/Exportacao.h"
#include "salesforce/JsonText.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace salesforce
{

namespace
{

const char kDataTeste[] = "05.12.2023 01:24:55";

std::string u8(const QString &s)
{
    return s.toStdString();
}
QString ou(const QString &v, const char *padrao)
{
    return v.isEmpty() ? QString::fromUtf8(padrao) : v;
}

// Fictional sample requests.
const char kAmostraVendedor[] =
    R"([{"codigo_usuario":"901","nome_usuario":"VENDEDOR TESTE UM","mac_auth":"00:00:5E:00:53:01","email":"vendedor1@exemplo.invalid"},)"
    R"({"codigo_usuario":"902","nome_usuario":"VENDEDOR TESTE DOIS","mac_auth":"00:00:5E:00:53:02","email":"vendedor2@exemplo.invalid"}])";
const char kAmostraForPgto[] = R"({"codigo_formaspgto":"1","descricao":"DINHEIRO"})";
const char kAmostraParcelas[] = R"({"codigo_parcelas":"1","descricao":"30/60/90"})";
const char kAmostraProdutos[] =
    R"([{"codigo_produto":"9001","descricao":"PRODUTO DE TESTE A","referencia":"REF-A","marca":"MARCA TESTE",)"
    R"("estoque":150,"imagem":"","codigobarra":"0000000000017"}])";
const char kAmostraPvenda[] = R"([{"id_produto":9001,"id_tipo_pv":"2","valor_nominal":12.50,"desc_valor":0.00}])";
const char kAmostraClientes[] =
    R"([{"codigo_cliente":"9001","razao_social":"CLIENTE FICTICIO LTDA","nome_fantasia":"LOJA FICTICIA",)"
    R"("cnpj":"00000000000","IE":"00000000","segmento":"OUTROS","email_empresarial":"9001@exemplo.invalid",)"
    R"("endereco":"RUA DE TESTE","bairro":"CENTRO","cidade":"CIDADE TESTE","cep":"00000000","uf":"MG",)"
    R"("numero":"100","telefone":"---","whatsapp":"000000000","contador":"1","resp_empresa":"---",)"
    R"("email":"9001@exemplo.invalid","observacao":"---"}])";

} // namespace

TabDev::TabDev(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings, Exportacao &exportacao,
               QWidget *parent)
    : QWidget(parent), dm_(dm), web_(web), log_(log), settings_(settings), exportacao_(exportacao)
{
    setObjectName(QStringLiteral("TSEnviar"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("URL:")));
    EdtUrl = new QLineEdit;
    EdtUrl->setObjectName(QStringLiteral("EdtUrl"));
    topo->addWidget(EdtUrl);
    layout->addLayout(topo);

    auto *opcoes = new QHBoxLayout;
    auto radio = [&](QRadioButton *&rb, const char *nome, const QString &texto, void (TabDev::*slot)()) {
        rb = new QRadioButton(texto);
        rb->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, slot);
    };
    radio(RBVendedor, "RBVendedor", QStringLiteral("Vendedor"), &TabDev::RBVendedorClick);
    radio(RBForPgto, "RBForPgto", QStringLiteral("Forma de Pagamento"), &TabDev::RBForPgtoClick);
    radio(RBParcelas, "RBParcelas", QStringLiteral("Parcelas"), &TabDev::RBParcelasClick);
    radio(RBProdutos, "RBProdutos", QStringLiteral("Produtos"), &TabDev::RBProdutosClick);
    radio(RBPvenda, "RBPvenda", QStringLiteral("Pvenda"), &TabDev::RBPvendaClick);
    radio(RBClientes, "RBClientes", QStringLiteral("Clientes"), &TabDev::RBClientesClick);
    RBClientes->setChecked(true);
    layout->addLayout(opcoes);

    auto *memos = new QGridLayout;
    auto memo = [&](QPlainTextEdit *&m, const char *nome, const QString &rotulo, int linha, int coluna) {
        m = new QPlainTextEdit;
        m->setObjectName(QString::fromLatin1(nome));
        memos->addWidget(new QLabel(rotulo), linha * 2, coluna);
        memos->addWidget(m, linha * 2 + 1, coluna);
    };
    memo(Memo1, "Memo1", QStringLiteral("Memo1:"), 0, 0);
    memo(Memo2, "Memo2", QStringLiteral("Resposta:"), 0, 1);
    memo(Memo3, "Memo3", QString(), 1, 0);
    memo(Memo4, "Memo4", QString(), 1, 1);
    layout->addLayout(memos, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto, void (TabDev::*slot)()) {
        b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    botao(Button1, "Button1", QStringLiteral("Enviar"), &TabDev::Button1Click);
    botao(Button8, "Button8", QStringLiteral("Enviar URLe Memo1"), &TabDev::Button8Click);
    botao(BTAtualizarData, "BTAtualizarData", QStringLiteral("Atualizar DATA Atualização"),
          &TabDev::BTAtualizarDataClick);
    layout->addLayout(botoes);
}

void TabDev::amostra(const QString &caminho, const QString &json)
{
    Memo1->clear();
    Memo2->clear();
    EdtUrl->setText(settings_.urlApiRest + caminho);
    Memo1->setPlainText(json);
}

void TabDev::RBVendedorClick()
{
    amostra(QStringLiteral("/api/usuario/2"), QString::fromUtf8(kAmostraVendedor));
}
void TabDev::RBForPgtoClick()
{
    amostra(QStringLiteral("/api/formapgto/2"), QString::fromUtf8(kAmostraForPgto));
}
void TabDev::RBParcelasClick()
{
    amostra(QStringLiteral("/api/parcela/2"), QString::fromUtf8(kAmostraParcelas));
}
void TabDev::RBProdutosClick()
{
    amostra(QStringLiteral("/api/produto/2"), QString::fromUtf8(kAmostraProdutos));
}
void TabDev::RBPvendaClick()
{
    amostra(QStringLiteral("/api/tabela_pv/2"), QString::fromUtf8(kAmostraPvenda));
}
void TabDev::RBClientesClick()
{
    amostra(QStringLiteral("/api/cliente_user/35"), QString::fromUtf8(kAmostraClientes));
}

void TabDev::Button8Click()
{
    // The transport attaches the bearer token only for the configured REST service.
    web_.enviaAPI(EdtUrl->text().trimmed(), Memo1->toPlainText(), QStringLiteral("POST"));
}

void TabDev::Button1Click()
{
    for (QPlainTextEdit *m : {Memo1, Memo2, Memo3, Memo4})
        m->clear();
    exportacao_.BuscaIdEmpresa();
    if (RBVendedor->isChecked())
        testeVendedor();
    else if (RBClientes->isChecked())
        testeClientes();
    else if (RBProdutos->isChecked())
        testeProdutos();
}

void TabDev::testeVendedor()
{
    EdtUrl->setText(web_.restUrl({QStringLiteral("usuarios"), exportacao_.idEmpresa}));
    web_.enviaAPI(EdtUrl->text(), QString(), QStringLiteral("GET"));
    const auto &json = web_.RESTResponse1_POST().json;
    if (!json)
        return;
    // Id and code are paired within one object of this reply, never across objects or replies.
    const Json lista = json->is_array() ? *json : Json::array({*json});
    db::Database &db = dm_.database();
    for (const Json &o : lista) {
        if (!o.is_object() || !o.contains("id") || !o.contains("codigo_usuario"))
            continue;
        const QString id = jsonValueText(o["id"]);
        bool ok = false;
        const int codfunc = jsonValueText(o["codigo_usuario"]).trimmed().toInt(&ok);
        if (!ok || !idValido(id))
            continue;
        db.execCommitted(QStringLiteral("UPDATE MOBILE SET ID_SERVER=:ID_SERVER where codfunc =:codfunc"),
                         {{"ID_SERVER", id}, {"codfunc", db::Value(int32_t(codfunc))}});
    }
}

void TabDev::testeClientes()
{
    const auto desde = lerMarca(dataTeste_.isEmpty() ? QString::fromLatin1(kDataTeste) : dataTeste_);
    auto c = dm_.database().lookup(
        QStringLiteral("SELECT s.codfunc, m.ID_SERVER, c.CODIGO, c.NOME, c.APELIDO, c.CPF, c.RG, c.EMAIL, "
                       "c.ENDERECO, c.BAIRRO, c.CIDADE, c.CEP, c.ESTADO, c.NUM_END, c.TELEFONE, c.CELULAR, "
                       "c.DESATIVAR, c.NOMECONTATO, c.OBS FROM SERTOR s JOIN LOCAL l ON l.codsetor = s.codigo "
                       "JOIN CLIENTES c ON c.codlocal = l.codigo JOIN MOBILE m ON m.codfunc = s.codfunc "
                       "WHERE c.DATAALT > :DESDE AND (c.DESATIVAR <> 'SIM' OR c.DESATIVAR IS NULL) "
                       "ORDER BY s.codfunc, c.CODIGO"),
        {{"DESDE", db::Value(*desde)}});
    // One array per salesperson device, sent when the next salesperson starts.
    QString idAtual;
    Json lote = Json::array();
    auto enviar = [&] {
        if (lote.empty() || !idValido(idAtual))
            return;
        EdtUrl->setText(web_.restUrl({QStringLiteral("clientes"), limparId(idAtual)}));
        const QString texto = QString::fromStdString(lote.dump());
        Memo3->setPlainText(texto);
        web_.enviaAPI(EdtUrl->text(), texto, QStringLiteral("POST"));
    };
    while (c.next()) {
        const QString id = c.text(QStringLiteral("ID_SERVER"));
        if (id != idAtual) {
            enviar();
            lote = Json::array();
            idAtual = id;
        }
        const QString codigo = c.text(QStringLiteral("CODIGO"));
        const QString nome = c.text(QStringLiteral("NOME"));
        const QString apelido = c.text(QStringLiteral("APELIDO"));
        const QString email = c.text(QStringLiteral("EMAIL"));
        const QString desativar = c.text(QStringLiteral("DESATIVAR"));
        Json o;
        o["codigo_cliente"] = u8(codigo);
        o["razao_social"] = u8(nome);
        o["nome_fantasia"] = u8(apelido.isEmpty() ? nome : apelido);
        o["cnpj"] = u8(ou(c.text(QStringLiteral("CPF")), "00000000000"));
        o["IE"] = u8(ou(c.text(QStringLiteral("RG")), "00000000"));
        o["segmento"] = "OUTROS";
        o["email_empresarial"] = u8(ou(email, "---"));
        o["endereco"] = u8(ou(c.text(QStringLiteral("ENDERECO")).trimmed(), "---"));
        o["bairro"] = u8(ou(c.text(QStringLiteral("BAIRRO")), "---"));
        o["cidade"] = u8(ou(c.text(QStringLiteral("CIDADE")), "---"));
        o["cep"] = u8(ou(c.text(QStringLiteral("CEP")), "00000000"));
        o["uf"] = u8(ou(c.text(QStringLiteral("ESTADO")), "---"));
        o["numero"] = u8(ou(c.text(QStringLiteral("NUM_END")), "0"));
        o["telefone"] = u8(ou(c.text(QStringLiteral("TELEFONE")), "---"));
        o["whatsapp"] = u8(ou(c.text(QStringLiteral("CELULAR")), "000000000"));
        o["contador"] = "---";
        o["resp_empresa"] = u8(ou(c.text(QStringLiteral("NOMECONTATO")), "---"));
        o["email"] = u8(email.isEmpty() ? codigo + settings_.dominioEmailPadrao : email);
        o["observacao"] = u8(ou(c.text(QStringLiteral("OBS")), "---"));
        o["ativo"] = desativar == QLatin1String("True") || desativar.isEmpty();
        lote.push_back(o);
    }
    enviar();
}

void TabDev::testeProdutos()
{
    dataTeste_ = QString::fromLatin1(kDataTeste);
    auto c = dm_.database().lookup(QStringLiteral("SELECT codigo, descricao, ref, est1, codigobarra, FABRICANTE "
                                                  "FROM PRODUTO WHERE DATAATUALIZACAO > :DESDE ORDER BY codigo"),
                                   {{"DESDE", db::Value(*lerMarca(dataTeste_))}});
    EdtUrl->setText(web_.restUrl({QStringLiteral("produtos"), exportacao_.idEmpresa}));
    Json lista = Json::array();
    while (c.next()) {
        QString descricao = c.text(QStringLiteral("descricao"));
        descricao.replace(QLatin1Char('"'), QStringLiteral("polegada")).remove(QLatin1Char('*'));
        Json o;
        o["codigo_produto"] = u8(c.text(QStringLiteral("codigo")));
        o["descricao"] = u8(descricao);
        o["referencia"] = u8(c.text(QStringLiteral("ref")));
        o["marca"] = u8(c.text(QStringLiteral("FABRICANTE")));
        o["estoque"] = "1000.00";
        o["imagem"] = "";
        o["codigobarra"] = u8(c.text(QStringLiteral("codigobarra")));
        lista.push_back(o);
    }
    Memo3->setPlainText(QString::fromStdString(lista.dump()));
}

void TabDev::BTAtualizarDataClick()
{
    if (Exportacao::confirmarAtualizacao())
        exportacao_.BTAtualizarDataClick();
}

} // namespace salesforce
