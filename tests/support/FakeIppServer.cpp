#include "support/FakeIppServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

void valor16(std::string &out, int v)
{
    out += char((v >> 8) & 0xff);
    out += char(v & 0xff);
}

void atributo(std::string &out, char tag, const std::string &nome, const std::string &valor)
{
    out += tag;
    valor16(out, int(nome.size()));
    out += nome;
    valor16(out, int(valor.size()));
    out += valor;
}

// An IPP answer with `status` to the request `pedido` (its request id echoed).
std::string resposta(const std::string &pedido, int status)
{
    std::string out;
    out += char(2); // version 2.0
    out += char(0);
    valor16(out, status);
    out += pedido.size() >= 8 ? pedido.substr(4, 4) : std::string("\0\0\0\1", 4);
    out += char(0x01); // operation attributes
    atributo(out, char(0x47), "attributes-charset", "utf-8");
    atributo(out, char(0x48), "attributes-natural-language", "en");
    atributo(out, char(0x41), "status-message", "The printer or class does not exist.");
    out += char(0x03); // end of attributes
    return out;
}

} // namespace

struct FakeIppServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<bool> ended{false};
};

FakeIppServer::FakeIppServer() : d(std::make_unique<Impl>())
{
    Impl *impl = d.get();
    d->server.set_keep_alive_max_count(1);
    d->server.Post(".*", [impl](const httplib::Request &req, httplib::Response &res) {
        ++impl->requests;
        res.set_content(resposta(req.body, 0x0406), "application/ipp");
    });
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("FakeIppServer: cannot bind to 127.0.0.1");
    d->thread = std::thread([impl] {
        impl->server.listen_after_bind();
        impl->ended = true;
    });
    while (!d->server.is_running() && !d->ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeIppServer::~FakeIppServer()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

QString FakeIppServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(d->port);
}

int FakeIppServer::requests() const
{
    return d->requests.load();
}
