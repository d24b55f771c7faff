#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// "Sí" or "No", translated.
QString TextoSiNo(bool valor);

// The fill text repeated (longitud - length) times in front of a text that is not empty and
// shorter than longitud; any other text comes back unchanged.
QString RellenaIzquierda(const QString& texto, const QString& relleno, int longitud);
// Likewise with the fill after the text.
QString RellenaDerecha(const QString& texto, const QString& relleno, int longitud);

// A-Z and the Spanish and other Latin accented letters of the code page.
QString MayusculasAcentos(const QString& texto);
QString MinusculasAcentos(const QString& texto);

// Removes codes 1-8, 11, 12 and 14-31; tab, line feed and carriage return stay.
QString QuitaCaracteresControl(const QString& texto);
// Every line feed and carriage return becomes a blank.
QString QuitaSaltosLinea(const QString& texto);

// The fields between delimiters, empty ones kept; a delimiter at the very end opens no field.
// The text counts up to its first character of code 0.
QStringList SeparaTexto(const QString& texto, QChar delimitador);
// Positions from 1 of the non-overlapping occurrences, left to right.
QList<int> PosicionesTexto(const QString& texto, const QString& buscado);

// The Windows-1252 codes in upper-case hexadecimal, without leading zeros, concatenated.
QString TextoAHex(const QString& texto);
QString CodificaBase64(const QByteArray& datos);

QString EscapaHTML(const QString& texto);
QString EscapaXML(const QString& texto);

// "<Root> <Item Valor = '...'/> ... </Root>" of every value when todos is set, otherwise of the
// values whose check box (marcados runs parallel to valores) is checked.
QString ListaXMLSeleccion(const QList<bool>& marcados, const QStringList& valores, bool todos);
