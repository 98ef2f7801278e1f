#pragma once
// A fake sales-force web service on 127.0.0.1 (HTTPS), for the tests and the demo of Tramelo.
//
// It speaks both APIs that Tramelo calls:
//   PHP order API (GET, no token)   /fvendas/api/api_pedido.php        funcao=get_VerifPedido&empresa=
//                                                                      funcao=get_pedido&codemp=&datasinc=
//                                                                      funcao=get_ped_item&pedido=
//                                                                      funcao=get_pedido&pedido= (imported)
//                                   /fvendas/api/api_busca_forpgto.php funcao=get_buscaforpgto&empresa=
//                                   /fvendas/api/api_busca_idfunc.php  funcao=get_buscaidfunc&empresa=&codusuario=
//                                   /fvendas/api/api_desatprod.php     funcao=get_desatprod&empresa=&codproduto=
//   REST API                        GET  /api/empresacnpj/<cnpj>       (read with a plain GET, no token)
//                                   GET  /api/usuarios/<empresa>       (bearer token)
//                                   POST /api/clientes/<id vendedor>, /api/produtos/<empresa>,
//                                        /api/tabelas_pv/<empresa>    (bearer token; batches stored)
//                                   POST the sample paths of the developer tab (usuario, formapgto, parcela,
//                                        produto, tabela_pv, cliente_user) (bearer token; recorded)
//
// It keeps an order store (orders with their items and the imported mark), records every request (method,
// path, query, Authorization header, body: see server().requests()) and can be told, per endpoint, to answer
// 204, 404, 500, slowly, or with broken JSON. A REST request whose bearer token differs from token() gets 401.
//
//     FakeSalesForce fake;
//     fake.setToken("123456789");
//     fake.addOrder({.id = "15", .empresa = "7", ...});
//     settings.urlApiRest = settings.urlApiPhp = fake.baseUrl();
//     settings.caFile = FakeSalesForce::caFile();

#include "support/HttpsTestServer.h"

#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class FakeSalesForce
{
public:
    struct Item {
        QString Codigo; // product code
        QString Descricao;
        QString qtde = QStringLiteral("1.000");
        QString valor_nominal = QStringLiteral("0.00");
        QString desc_Valor = QStringLiteral("0.00");
        QString Total_liquido = QStringLiteral("0.00");
    };
    struct Order {
        QString id;
        QString empresa;        // company server id
        QString codigo_usuario; // salesperson code
        QString codigo_cliente;
        QString razao_social;
        QString total_desconto = QStringLiteral("0.00");
        QString DescForpgto;
        QString DescParcela;
        QString total_pedido = QStringLiteral("0.00");
        QString datahora = QStringLiteral("2024-03-01 10:20:30");
        QString importado = QStringLiteral("0");
        std::vector<Item> itens;
    };
    // A batch a REST endpoint received.
    struct Batch {
        QString path; // "/api/clientes/12"
        QByteArray body;
    };

    enum class Endpoint {
        VerifPedido,
        ListaPedidos,
        ItensPedido,
        MarcaImportado,
        BuscaForpgto,
        BuscaIdFunc,
        DesatProd,
        EmpresaCnpj,
        Usuarios,
        Clientes,
        Produtos,
        TabelasPv,
        Amostras, // sample paths of the developer tab
    };
    enum class Mode {
        Normal,
        NoContent,   // 204, empty body
        NotFound,    // 404
        ServerError, // 500
        BrokenJson,  // 200 with a body that is not JSON
        Empty,       // 200 with an empty body
    };
    struct Behaviour {
        Mode mode = Mode::Normal;
        std::chrono::milliseconds delay{0}; // answer slowly
    };

    FakeSalesForce();
    // keepAlive: connections stay open for the client's next requests (see HttpsTestServer::Options).
    explicit FakeSalesForce(HttpsTestServer::Options options);
    ~FakeSalesForce();
    FakeSalesForce(const FakeSalesForce &) = delete;
    FakeSalesForce &operator=(const FakeSalesForce &) = delete;

    QString baseUrl() const; // "https://127.0.0.1:<port>": base of both APIs
    static QString caFile(); // the test CA the client must trust
    HttpsTestServer &server() { return *server_; }

    void setToken(const QString &token); // empty: any (or no) Authorization is accepted
    void setBehaviour(Endpoint endpoint, Behaviour behaviour);
    void setMode(Endpoint endpoint, Mode mode) { setBehaviour(endpoint, {mode, {}}); }

    // Order store.
    void addOrder(const Order &order);
    std::vector<Order> orders() const;
    std::optional<Order> order(const QString &id) const;
    bool isImported(const QString &id) const;

    // Master data the export looks up.
    void addCompany(const QString &cnpj, const QString &id);
    void setTipoPv(const QString &empresa, const QString &id);
    void addSalesperson(const QString &empresa, const QString &codusuario, const QString &id);

    // What the export sent.
    std::vector<Batch> batches() const;
    std::vector<Batch> batches(const QString &pathPrefix) const;
    std::vector<QString> deactivated() const; // product codes reported as deactivated

    // Requests recorded by the server, in order of arrival.
    std::vector<HttpsTestServer::Recorded> requests() const { return server_->requests(); }
    int requestCount() const { return server_->requestCount(); }

private:
    struct State;
    HttpsTestServer::Reply answer(Endpoint endpoint, const HttpsTestServer::Recorded &r);
    HttpsTestServer::Reply phpPedido(const HttpsTestServer::Recorded &r);
    HttpsTestServer::Reply normal(Endpoint endpoint, const HttpsTestServer::Recorded &r);
    bool authorised(const HttpsTestServer::Recorded &r) const;

    std::unique_ptr<HttpsTestServer> server_;
    std::unique_ptr<State> state_;
};
