#pragma once

struct sqlite3;

namespace server {

// round() and sum() as the real server's decimal columns give them: round(X, N) rounds the
// decimal value of X (its shortest decimal text) half away from zero, so that 1.005 is 1.01 at 2;
// sum(X), as an aggregate and over a window, adds the decimal values exactly (up to nine decimals
// each; past them, or past 10^18, as doubles), so that three amounts of 33.335 are 100.005 and
// 0.1 + 0.2 is 0.3. Integers alone still sum to an integer. They replace SQLite's own on the
// connection.
bool addDecimalFunctions(sqlite3* db);

} // namespace server
