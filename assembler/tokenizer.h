#pragma once
// Splits the current source line into tokens at commas, spaces and tabs, in
// place. Runs of delimiters count as one, so a token is never empty.

namespace corvac {

/// Starts splitting `line` (zero-terminated, modified in place). Never fails.
void StartTokens(char* line);

/// The next token of the current line, or nullptr when the line has no more.
char* NextToken();

}  // namespace corvac
