// Which skin the window is drawn with: the stored one when its files are
// installed, the first skin otherwise; the stored choice is left as it is.
#include "mainwindow/Form1.h"
#include "mainwindow/skin_files.h"

using namespace platform::forms;

void Form1Form::ChooseSkinPaths() {
  const SkinFiles& files = DrawnSkinFiles(CurrentSkin);
  DrawnSkin = files.skin;
  SkinFilePath = App.Path() + files.skinFile;
  MoviePath = App.Path() + files.movie;
  SplashPath = App.Path() + files.splash;
  FL.Width(files.movieWidth);
  FL.Height(files.movieHeight);
}
