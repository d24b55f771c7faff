#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

// The scramble of stored passwords and password-type settings: for n Windows-1252 characters,
// n sum characters then n key characters, none below 33 nor ":"; different on every call.
QString CodificaTexto(const QString& texto);
QString DecodificaTexto(const QString& texto);

// At least 6 characters with a digit, a capital A-Z and a lower-case a-z.
bool ClaveValida(const QString& clave);
bool EmailValido(const QString& email);
// Addresses separated by delimitador from posicion (from 1); empty fields are skipped.
bool ValidaListaEmails(const QString& texto, QChar delimitador, int posicion);
