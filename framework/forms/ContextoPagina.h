#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CargadorPestanas;
class ComandosFormulario;
class TfFormBase;

// What a page of a window may ask of it: the window its dialogs belong to (its menu identity and
// rights) and the window's model; a record form adds its commands, its tab loader and the control a
// command takes the focus to first (so that the editor being typed in stores its value).
template <class Modelo>
struct ContextoPagina {
    TfFormBase& ventana;
    Modelo& modelo;
    ComandosFormulario* comandos = nullptr;
    CargadorPestanas* cargador = nullptr;
    QPointer<QWidget> focoComandos = {};
};
