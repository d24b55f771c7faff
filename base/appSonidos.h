#pragma once

#include <QtCore/QString>

// The OK and error sounds of the readings (the sound files of the local settings). Each plays
// only while the sound switch (SonidosActivos) is on; its file is read on first use and kept for
// the session, and a missing or empty file plays nothing. UI thread only; returns at once.
void ReproduceSonidoOk();
void ReproduceSonidoError();

// The working folder's "res/Ok.wav" and "res/Error.wav" written where missing (a short high tone,
// a longer low one), so that a new installation signals its readings; existing files are kept.
void InstalaSonidosDefecto(const QString& carpeta);
