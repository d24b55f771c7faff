#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QLineEdit;

namespace facturacion {

// The delivery-note form's number entry over its two boxes (meAlbaran, meSubAlbaran): their masks,
// the seventh digit that moves on to the sub-number, the padding on leaving (a change closes the
// note shown), Enter on the sub-number that shows the note or starts a new one, and the clipboard
// keys. What follows is the form's, through the Contexto.
class NumeroAlbaran : public QObject {
    Q_OBJECT

public:
    struct Contexto {
        QLineEdit& numero;
        QLineEdit& subalbaran;
        // CierraAlbaran: the note shown no longer matches the number.
        std::function<void()> cierraAlbaran;
        // MuestraAlbaran with the two boxes' texts.
        std::function<void(const QString& numero, const QString& subalbaran)> muestraAlbaran;
        // "Nuevo albarán local" (true) or "Nuevo albarán nacional/internacional" (false).
        std::function<void(bool local)> nuevoAlbaran;
        // SeleccionaSiguiente: the next control (true) or the previous one.
        std::function<void(bool siguiente)> navega;
    };

    explicit NumeroAlbaran(Contexto contexto, QObject* padre = nullptr);

    static constexpr auto MascaraNumero = u"[0-9]{0, 7}";
    static constexpr auto MascaraSubalbaran = u"[0-9]{0, 3}";

    // The form set the boxes' texts (a note started, edited or shown): the box being entered compares
    // its exit with what it shows now.
    void NumeroMostrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool tecla(QLineEdit& caja, int key, Qt::KeyboardModifiers modificadores);
    void sale(QLineEdit& caja, int ancho);
    void intro();

    Contexto m_c;
    // strContenido: the box's text when it took the focus.
    QString m_contenido;
    QLineEdit* m_entrada = nullptr;
};

} // namespace facturacion
