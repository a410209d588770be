// Starts s3rver on a loopback port and prints "listening on HOST:PORT" once it accepts
// connections, the first line the tests and benchmarks wait for. Stops on SIGINT or SIGTERM.
//   node scripts/s3rver/serve.js DATA_DIR PORT BUCKET...
'use strict';
const S3rver = require('s3rver');

const [directory, port = '0', ...buckets] = process.argv.slice(2);
if (!directory) {
  console.error('usage: serve.js DATA_DIR [PORT] [BUCKET...]');
  process.exit(2);
}
const server = new S3rver({
  address: '127.0.0.1',
  port: Number(port),
  directory,
  silent: true,
  configureBuckets: buckets.map((name) => ({ name })),
});
server.run().then(
  ({ address, port: bound }) => console.log(`listening on ${address}:${bound}`),
  (error) => {
    console.error(`s3rver: ${error.message}`);
    process.exit(1);
  });
const stop = () => server.close().then(() => process.exit(0));
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
