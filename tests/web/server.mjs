// A static server for dist/ on 127.0.0.1, as a school's web server would be:
// the page's MIME types, and a file's .br or .gz copy where the browser takes
// it. It counts the bytes it sends.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

export const mimeTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves `root`; resolves to { url, close, sent } once it listens. `sent`
// holds the bytes sent (bodies) per request path since the last reset().
export function serve(root, { encodings = ['br', 'gzip'] } = {}) {
    const stats = { bytes: 0, requests: [] };
    const server = http.createServer((req, res) => {
        const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        let file = path.normalize(path.join(root, urlPath));
        if (!file.startsWith(path.normalize(root))) {
            res.writeHead(403).end();
            return;
        }
        if (urlPath.endsWith('/'))
            file = path.join(file, 'index.html');
        if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        const headers = { 'Content-Type': mimeTypes[path.extname(file)] || 'application/octet-stream',
                          'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
        const accepted = String(req.headers['accept-encoding'] || '');
        let body = file;
        for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
            if (encodings.includes(encoding) && accepted.includes(encoding) && fs.existsSync(file + suffix)) {
                body = file + suffix;
                headers['Content-Encoding'] = encoding;
                break;
            }
        }
        // Revalidation as static servers answer it: the service worker's
        // second fetch of a file just loaded costs a 304, not the file again.
        const stat = fs.statSync(body);
        const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
        headers['ETag'] = etag;
        if (req.headers['if-none-match'] === etag) {
            res.writeHead(304, { 'ETag': etag, 'Vary': 'Accept-Encoding' }).end();
            stats.requests.push({ path: urlPath, size: 0, encoding: 'not modified' });
            return;
        }
        const size = stat.size;
        headers['Content-Length'] = size;
        res.writeHead(200, headers);
        if (req.method === 'HEAD') {
            res.end();
            return;
        }
        stats.bytes += size;
        stats.requests.push({ path: urlPath, size, encoding: headers['Content-Encoding'] || 'identity' });
        fs.createReadStream(body).pipe(res);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                stats,
                reset() { stats.bytes = 0; stats.requests = []; },
                close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
            });
        });
    });
}
