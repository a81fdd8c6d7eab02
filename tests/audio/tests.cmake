haulyard_test(audio_tests audio/audio_test.cpp)
