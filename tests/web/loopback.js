// A web server of the test's own on loopback: each request's path goes to
// answer(path), which gives { type, body, encoding } or null for a 404; every
// path asked for is kept, in order. Ended by the test with server.close().
'use strict';

const http = require('http');

async function serveOnLoopback(answer) {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    const found = answer(request.url);
    if (!found) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': found.type };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    response.writeHead(200, headers);
    response.end(found.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, asked, origin: `http://127.0.0.1:${server.address().port}` };
}

module.exports = { serveOnLoopback };
