// The real post's reader and checker: reads back every article of a news group over NNTP, decodes
// its yEnc, rebuilds the posted files and checks the articles against korvanta-calc's plan.
//
//   node read-post.js volumes PLAN_JSON
//       the RAR volumes the plan makes, one "NAME<TAB>SIZE" a line, named as rar names them (a
//       raw post's files by the names they are posted by)
//   node read-post.js read PLAN_JSON ARTICLE_BYTES BLOCK_BYTES HOST PORT GROUP DIR
//       reads the group's articles, writes the decoded files to DIR/files and each article's
//       place to DIR/articles.tsv ("NAME<TAB>PART<TAB>BEGIN<TAB>END", in the files' order);
//       checks them against the plan; prints the figures; exits 1 on the first fault found
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');

// What a server adds to an article beyond its yEnc body: the header section (the poster's and
// the server's headers and the blank line) and the =ybegin, =ypart and =yend lines, in bytes as
// the server serves the article (CRLF line ends, dots unstuffed).
const HEADER_ALLOWANCE = 1024;
const LINE_SIZE = 128;
const TIMEOUT_MS = 60000;
const PIPELINE = 64;

function fail(message) {
  console.error(`read-post: ${message}`);
  process.exit(1);
}

function check(ok, message) {
  if (!ok) fail(message);
}

// The post's volumes as rar names them: NAME.part1.rar ..., with as many digits as the count.
function volumes(plan) {
  const digits = String(plan.post_volumes).length;
  const list = [];
  for (let i = 1; i <= plan.post_volumes; i++) {
    list.push({
      name: `${plan.input_name}.part${String(i).padStart(digits, '0')}.rar`,
      size: i < plan.post_volumes ? plan.rar_volume_size : plan.post_last_volume_size,
    });
  }
  return list;
}

// A raw post's files by the names they are posted by, those with bytes (par2 and Nyuu skip the
// empty ones).
function rawFiles(plan) {
  const list = [];
  for (let n = 1; n <= plan.post_files; n++) {
    const size = plan[`post_file_${n}_size`];
    if (size > 0) list.push({ name: plan[`post_file_${n}_name`], size });
  }
  return list;
}

// Every file of the upload with its planned size and articles: the volumes, or a raw post's
// files (one article per ARTICLE_BYTES, the last shorter), then the PAR2 index and recovery files
// as the plan counts them.
function plannedFiles(plan, articleBytes) {
  const files = (plan.input_raw ? rawFiles(plan) : volumes(plan)).map((v) => ({
    ...v,
    volume: true,
    articles: Math.ceil(v.size / articleBytes),
  }));
  files.push({
    name: plan.par2_index_name,
    size: plan.par2_index_size,
    articles: plan.par2_index_articles,
  });
  for (let n = 1; n <= plan.recovery_files; n++) {
    files.push({
      name: plan[`recovery_file_${n}_name`],
      size: plan[`recovery_file_${n}_size`],
      articles: plan[`recovery_file_${n}_articles`],
    });
  }
  return files;
}

// The yEnc body that an encoder writes for DATA at LINE_SIZE characters a line: NUL, LF, CR and
// "=" always escaped ("=" and the value + 64), TAB and SPACE at a line's first or last place and
// "." at its first; a line ends once it holds LINE_SIZE characters or more (an escape begun at
// the last place makes it one longer), each with CRLF.
function expectedBody(data) {
  let bytes = 0;
  let lines = 0;
  let column = 0;
  for (let i = 0; i < data.length; i++) {
    const c = (data[i] + 42) & 0xff;
    const first = column === 0;
    const last = column === LINE_SIZE - 1 || i === data.length - 1;
    const escaped =
      c === 0 || c === 10 || c === 13 || c === 61 ||
      ((c === 9 || c === 32) && (first || last)) || (c === 46 && first);
    column += escaped ? 2 : 1;
    if (column >= LINE_SIZE || i === data.length - 1) {
      bytes += column + 2;
      lines++;
      column = 0;
    }
  }
  return { bytes, lines };
}

function yencDecode(lines) {
  const out = Buffer.alloc(lines.reduce((n, l) => n + l.length, 0));
  let n = 0;
  for (const line of lines) {
    for (let i = 0; i < line.length; i++) {
      let c = line[i];
      if (c === 61) c = line[++i] - 64;
      out[n++] = (c - 42) & 0xff;
    }
  }
  return out.subarray(0, n);
}

// The value of KEY in a =y line; name= takes the rest of the line.
function yField(line, key) {
  const text = line.toString('latin1');
  if (key === 'name') {
    const at = text.indexOf(' name=');
    return at < 0 ? undefined : text.slice(at + 6);
  }
  const m = text.match(new RegExp(`(?:^| )${key}=([0-9a-fA-F]+)`));
  return m ? m[1] : undefined;
}

// One article as the server served it: LINES without their CRLF, dots unstuffed.
function parseArticle(number, lines) {
  const where = `article ${number}`;
  const stored = lines.reduce((n, l) => n + l.length + 2, 0);
  let i = lines.findIndex((l) => l.length === 0);
  check(i > 0, `${where}: no header section`);
  const headerBytes = lines.slice(0, i + 1).reduce((n, l) => n + l.length + 2, 0);
  const body = lines.slice(i + 1);
  check(body.length >= 3 && body[0].toString('latin1').startsWith('=ybegin ') &&
        body[1].toString('latin1').startsWith('=ypart '),
        `${where}: no =ybegin and =ypart lines`);
  const end = body.findIndex((l) => l.toString('latin1').startsWith('=yend '));
  check(end > 1, `${where}: no =yend line`);
  const data = body.slice(2, end);
  const article = {
    number,
    name: yField(body[0], 'name'),
    part: Number(yField(body[0], 'part')),
    fileSize: Number(yField(body[0], 'size')),
    begin: Number(yField(body[1], 'begin')),
    end: Number(yField(body[1], 'end')),
    stored,
    headerBytes,
    yLineBytes: [body[0], body[1], body[end]].reduce((n, l) => n + l.length + 2, 0),
    bodyBytes: data.reduce((n, l) => n + l.length + 2, 0),
    bodyLines: data.length,
    longestLine: Math.max(...data.map((l) => l.length)),
    data: yencDecode(data),
  };
  check(article.name && !article.name.includes('/') && article.name !== '.' &&
        article.name !== '..', `${where}: no usable name= in its =ybegin line`);
  check(article.data.length === article.end - article.begin + 1,
        `${where} (${article.name} part ${article.part}): ${article.data.length} bytes decoded ` +
        `for =ypart begin=${article.begin} end=${article.end}`);
  check(Number(yField(body[end], 'size')) === article.data.length,
        `${where}: =yend size= is not the part's size`);
  return article;
}

// Reads articles LOW..HIGH of GROUP, PIPELINE requests in flight; calls onArticle for each.
function readGroup(host, port, group, onArticle) {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host, port });
    socket.setTimeout(TIMEOUT_MS, () => socket.destroy(new Error('the server stopped answering')));
    let pending = Buffer.alloc(0);
    let state = 'greeting';
    let next = 0;
    let high = 0;
    let current = null;
    let count = 0;
    let articleLines = [];
    const request = () => {
      while (next <= high && next - current < PIPELINE) socket.write(`ARTICLE ${next++}\r\n`);
    };
    const onLine = (line) => {
      const text = state === 'article' ? null : line.toString('latin1');
      if (state === 'greeting') {
        if (!/^20[01] /.test(text)) return reject(new Error(`greeting: ${text}`));
        socket.write(`GROUP ${group}\r\n`);
        state = 'group';
      } else if (state === 'group') {
        const m = text.match(/^211 (\d+) (\d+) (\d+) /);
        if (!m) return reject(new Error(`GROUP ${group}: ${text}`));
        count = Number(m[1]);
        current = next = Number(m[2]);
        high = Number(m[3]);
        if (count === 0) {
          socket.end('QUIT\r\n');
          return resolve(0);
        }
        state = 'status';
        request();
      } else if (state === 'status') {
        if (!text.startsWith('220 '))
          return reject(new Error(`ARTICLE ${current}: ${text}`));
        state = 'article';
        articleLines = [];
      } else if (line.length === 1 && line[0] === 46) {
        onArticle(current, articleLines);
        current++;
        if (current > high) {
          socket.end('QUIT\r\n');
          return resolve(count);
        }
        state = 'status';
        request();
      } else {
        articleLines.push(line[0] === 46 ? line.subarray(1) : line);
      }
      return undefined;
    };
    socket.on('data', (chunk) => {
      pending = pending.length ? Buffer.concat([pending, chunk]) : chunk;
      let start = 0;
      for (;;) {
        const at = pending.indexOf('\r\n', start);
        if (at < 0) break;
        try {
          onLine(Buffer.from(pending.subarray(start, at)));
        } catch (error) {
          socket.destroy();
          return reject(error);
        }
        start = at + 2;
      }
      pending = pending.subarray(start);
      return undefined;
    });
    socket.on('error', reject);
    socket.on('close', () => reject(new Error('the server closed the connection')));
  });
}

async function read(planPath, articleBytes, blockBytes, host, port, group, dir) {
  const plan = JSON.parse(fs.readFileSync(planPath, 'utf8'));
  const files = plannedFiles(plan, articleBytes);
  const byName = new Map(files.map((f) => [f.name, { ...f, got: [] }]));
  const out = path.join(dir, 'files');
  fs.mkdirSync(out, { recursive: true });
  const fds = new Map();
  let worstOverhead = 0;
  const wire = { volumes: { body: 0, served: 0 }, par2: { body: 0, served: 0 } };

  const count = await readGroup(host, port, group, (number, lines) => {
    const a = parseArticle(number, lines);
    const file = byName.get(a.name);
    check(file, `article ${number}: ${a.name} is no file of the plan`);
    check(a.fileSize === file.size,
          `${a.name}: =ybegin size=${a.fileSize}, the plan's size is ${file.size}`);
    // The encoded body is exactly what the encoder writes for the bytes decoded from it; the
    // rest of the article keeps within the allowance.
    const want = expectedBody(a.data);
    check(a.bodyBytes === want.bytes && a.bodyLines === want.lines,
          `${a.name} part ${a.part}: a body of ${a.bodyLines} lines, ${a.bodyBytes} bytes; ` +
          `${want.lines} lines, ${want.bytes} bytes expected`);
    check(a.longestLine <= LINE_SIZE + 1, `${a.name} part ${a.part}: a line of ${a.longestLine}`);
    const overhead = a.stored - a.bodyBytes;
    check(overhead <= HEADER_ALLOWANCE,
          `${a.name} part ${a.part}: ${overhead} bytes of headers and =y lines, beyond ` +
          `${HEADER_ALLOWANCE}`);
    worstOverhead = Math.max(worstOverhead, overhead);
    const kind = file.volume ? wire.volumes : wire.par2;
    kind.body += a.bodyBytes;
    kind.served += a.stored;
    if (!fds.has(a.name)) {
      const fd = fs.openSync(path.join(out, a.name), 'w+');
      fs.ftruncateSync(fd, file.size);
      fds.set(a.name, fd);
    }
    fs.writeSync(fds.get(a.name), a.data, 0, a.data.length, a.begin - 1);
    delete a.data;
    file.got.push(a);
  });
  for (const fd of fds.values()) fs.closeSync(fd);

  // The counts and sizes: the server holds exactly the plan's articles, each file in articles of
  // ARTICLE_BYTES (the last shorter), one after the other from its first byte to its last.
  check(count === plan.upload_articles,
        `the server holds ${count} articles, the plan has ${plan.upload_articles}`);
  let rarArticles = 0;
  let par2Articles = 0;
  let bytes = 0;
  const tsv = [];
  for (const file of byName.values()) {
    const got = file.got.sort((x, y) => x.begin - y.begin);
    check(got.length === file.articles,
          `${file.name}: ${got.length} articles on the server, ${file.articles} planned`);
    let at = 1;
    for (const a of got) {
      const size = a.end - a.begin + 1;
      check(a.begin === at, `${file.name}: part ${a.part} begins at ${a.begin}, not ${at}`);
      check(size === Math.min(articleBytes, file.size - a.begin + 1),
            `${file.name}: part ${a.part} holds ${size} bytes, ${articleBytes} planned`);
      at = a.end + 1;
      // The volumes' articles against par2's blocks: each within one block, and so every block
      // whole articles.
      if (file.volume)
        check(Math.floor((a.begin - 1) / blockBytes) === Math.floor((a.end - 1) / blockBytes),
              `${file.name}: part ${a.part} (bytes ${a.begin} to ${a.end}) crosses the edge of ` +
              `a PAR2 block of ${blockBytes}`);
      tsv.push(`${file.name}\t${a.part}\t${a.begin}\t${a.end}`);
    }
    check(at === file.size + 1, `${file.name}: the articles end at ${at - 1} of ${file.size}`);
    if (file.volume) rarArticles += got.length;
    else par2Articles += got.length;
    bytes += file.size;
  }
  check(rarArticles === plan.rar_articles,
        `${rarArticles} articles of the volumes, ${plan.rar_articles} planned`);
  check(par2Articles === plan.par2_articles,
        `${par2Articles} articles of the PAR2 files, ${plan.par2_articles} planned`);
  check(bytes === plan.upload_bytes, `${bytes} bytes of files, ${plan.upload_bytes} planned`);
  fs.writeFileSync(path.join(dir, 'articles.tsv'), tsv.join('\n') + '\n');
  console.log(`read back ${count} articles: ${rarArticles} of the volumes (${plan.post_size} bytes, ` +
              `${wire.volumes.body} of yEnc body, ${wire.volumes.served} as served), ` +
              `${par2Articles} of the PAR2 files (${bytes - plan.post_size} bytes, ` +
              `${wire.par2.body} of yEnc body, ${wire.par2.served} as served); at most ` +
              `${worstOverhead} bytes of headers and =y lines in an article`);
}

const [command, ...args] = process.argv.slice(2);
if (command === 'volumes') {
  const plan = JSON.parse(fs.readFileSync(args[0], 'utf8'));
  for (const v of plan.input_raw ? rawFiles(plan) : volumes(plan)) console.log(`${v.name}\t${v.size}`);
} else if (command === 'read' && args.length === 7) {
  const [planPath, articleBytes, blockBytes, host, port, group, dir] = args;
  read(planPath, Number(articleBytes), Number(blockBytes), host, Number(port), group, dir)
    .catch((error) => fail(error.message));
} else {
  fail('usage: read-post.js volumes PLAN_JSON | read PLAN_JSON ARTICLE_BYTES BLOCK_BYTES HOST ' +
       'PORT GROUP DIR');
}
