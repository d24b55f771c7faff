#pragma once

class TfFormBase;

namespace widgets {
class GridTableView;
}

// "Enviar mensaje" of a shipments list: the selected rows' shipments of the session's branch, in
// selection order, to the message dialog ("TfGrabaMensaje", modal, the list's menu name and
// caption); nothing opens without one, or while that dialog is not registered.
void AbreMensajeEnviosSeleccionados(const TfFormBase& lista, const widgets::GridTableView& vista);
