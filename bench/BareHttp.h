#pragma once

// The floor under every data-server figure: one HTTP request on a kept-alive connection that the
// server answers without the database (closing a session it does not know), so its round trips
// are what HTTP on the loopback costs with nothing behind it.

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <stdexcept>
#include <string>

class BareHttp {
public:
    // url: "http://host:port"
    explicit BareHttp(const std::string& url) {
        const std::string rest = url.substr(url.find("//") + 2);
        const auto colon = rest.find(':');
        m_host = rest.substr(0, colon);
        boost::asio::ip::tcp::resolver resolver(m_io);
        boost::asio::connect(m_socket, resolver.resolve(m_host, rest.substr(colon + 1)));
        m_socket.set_option(boost::asio::ip::tcp::no_delay(true));
        m_request.method(boost::beast::http::verb::post);
        m_request.target("/Velmorant/Server1");
        m_request.version(11);
        m_request.set(boost::beast::http::field::host, m_host);
        m_request.set(boost::beast::http::field::content_type, "application/json");
        m_request.keep_alive(true);
        m_request.body() = R"({"op":"close","session":"bench-none"})";
        m_request.prepare_payload();
    }

    // One request and its answer; throws unless the answer is 200.
    void once() {
        boost::beast::http::write(m_socket, m_request);
        boost::beast::http::response<boost::beast::http::string_body> answer;
        boost::beast::http::read(m_socket, m_buffer, answer);
        if (answer.result_int() != 200) throw std::runtime_error("the bare request was refused");
    }

private:
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::socket m_socket{m_io};
    std::string m_host;
    boost::beast::http::request<boost::beast::http::string_body> m_request;
    boost::beast::flat_buffer m_buffer;
};
