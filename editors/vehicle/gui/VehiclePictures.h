#pragma once
// The pictures of the vehicle windows, drawn by the program itself: the car under the axis
// cross, the two leaf-spring drawings and the push-pin of the picture window.
#include <QPixmap>

namespace VehiclePictures {

// A grey car in three-quarter view, its front to the left and its left side toward the viewer,
// 360 x 136 pixels.
QPixmap Car();
// The leaf spring from the side with its key points numbered 1 to 6 and the axes.
QPixmap LeafSpringKeyPoints(int width, int height);
// The spring in front and rear segments with stations 1 to 10 and the note on them.
QPixmap LeafSpringStations(int width, int height);
// The push-pin, released ("PushPinOut") or pressed ("PushPinIn").
QPixmap PushPin(bool pressed);
// The fallback project picture "Template.jpg".
QPixmap TemplatePicture();

}  // namespace VehiclePictures
