#pragma once

// The OK and error sounds of the readings (the sound files of the local settings). Each plays
// only while the sound switch (SonidosActivos) is on; its file is read on first use and kept for
// the session, and a missing or empty file plays nothing. UI thread only; returns at once.
void ReproduceSonidoOk();
void ReproduceSonidoError();
