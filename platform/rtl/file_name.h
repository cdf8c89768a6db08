#pragma once
// File name helpers.
#include "ansi_string.h"

/// Replaces the extension of `name` (the text from the last dot that stands after
/// the last '/', '\\' or ':') with `ext`, or appends `ext` when there is none.
AnsiString ChangeFileExt(const AnsiString& name, const AnsiString& ext);

/// Folder of the running program, with its trailing '/'; empty when unknown.
AnsiString ProgramFolder();

/// Full path of the running program's file; empty when unknown.
AnsiString ProgramPath();
